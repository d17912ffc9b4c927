# Writes the C++ source that defines the version text of the build.
#
# Run as: cmake -DSOURCE_DIR=... -DOUTPUT=... -P write_version.cmake
#
# The text has the shape NN.NN-N-gXXXXXXX:
# - from the nearest release tag (NN.NN) reachable from HEAD: that tag, the
#   commits since it, and the first seven hex digits of HEAD;
# - with no such tag (a clone without tags): the base release in the file
#   VERSION, the commits since VERSION last changed, and HEAD as above;
# - without git or outside a checkout: the base release, 0 and g0000000.
# The output file is rewritten only when the text changes.

file(STRINGS "${SOURCE_DIR}/VERSION" base LIMIT_COUNT 1)
string(STRIP "${base}" base)
if(NOT base MATCHES "^[0-9][0-9]\\.[0-9][0-9]$")
  message(FATAL_ERROR "VERSION must hold a release of the form NN.NN, not '${base}'")
endif()

set(release "${base}")
set(count 0)
set(hash 0000000)

find_package(Git QUIET)
if(GIT_FOUND)
  # Only a checkout of this source tree counts, not one that merely holds it.
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE top RESULT_VARIABLE rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  file(REAL_PATH "${SOURCE_DIR}" source_real)
  if(rc EQUAL 0)
    file(REAL_PATH "${top}" top)
  endif()
  set(head "")
  if(rc EQUAL 0 AND top STREQUAL source_real)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse HEAD
                    WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE head RESULT_VARIABLE rc
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(rc EQUAL 0 AND head MATCHES "^[0-9a-f]+$")
    string(SUBSTRING "${head}" 0 7 hash)
    execute_process(COMMAND "${GIT_EXECUTABLE}" describe --tags --abbrev=0
                            --match "[0-9][0-9].[0-9][0-9]" HEAD
                    WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE tag RESULT_VARIABLE rc
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(rc EQUAL 0 AND tag MATCHES "^[0-9][0-9]\\.[0-9][0-9]$")
      set(release "${tag}")
      set(range "${tag}..HEAD")
    else()
      execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%H -- VERSION
                      WORKING_DIRECTORY "${SOURCE_DIR}"
                      OUTPUT_VARIABLE since OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET)
      if(since MATCHES "^[0-9a-f]+$")
        set(range "${since}..HEAD")
      else()
        set(range HEAD)
      endif()
    endif()
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-list --count ${range}
                    WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE n RESULT_VARIABLE rc
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(rc EQUAL 0 AND n MATCHES "^[0-9]+$")
      set(count "${n}")
    endif()
  endif()
endif()

set(text "${release}-${count}-g${hash}")
set(content "// Written by the build from the source-control description; do not edit.
#include \"dorvel_common/version/version_lib.h\"

namespace dorvel::version {

const char* const version = \"${text}\";

}  // namespace dorvel::version
")

if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
