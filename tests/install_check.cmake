# Installs the build in BUILD_DIR under a fresh PREFIX and checks that
# PREFIX/bin/dorvel runs and prints its version line.

file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE install_status
  OUTPUT_QUIET)
if(NOT install_status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${install_status}")
endif()

set(program ${PREFIX}/bin/dorvel)
if(NOT EXISTS ${program})
  message(FATAL_ERROR "${program} was not installed")
endif()
execute_process(
  COMMAND ${program} -v
  RESULT_VARIABLE run_status
  OUTPUT_VARIABLE run_out
  ERROR_VARIABLE run_err)
if(NOT run_status EQUAL 0 OR NOT run_err STREQUAL ""
   OR NOT run_out MATCHES "^DORVEL, version [0-9][0-9]\\.[0-9][0-9]-[0-9]+-g[0-9a-f]+\n$")
  message(FATAL_ERROR
    "${program} -v: status ${run_status}, stdout '${run_out}', stderr '${run_err}'")
endif()
file(REMOVE_RECURSE ${PREFIX})
