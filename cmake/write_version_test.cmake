# Checks the version text that write_version.cmake writes, in a tree without
# git, in a checkout without release tags and in one with a release tag.
#
# Run as: cmake -DSCRIPT=.../write_version.cmake -DWORK=<scratch dir> -P write_version_test.cmake

find_package(Git REQUIRED)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/VERSION" "03.07\n")

function(expect_version pattern)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK} -DOUTPUT=${WORK}/out.cc
                          -P "${SCRIPT}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "write_version.cmake failed")
  endif()
  file(READ "${WORK}/out.cc" out)
  string(REGEX MATCH "version = \"([^\"]*)\"" _ "${out}")
  set(text "${CMAKE_MATCH_1}")
  if(NOT text MATCHES "^${pattern}$")
    message(FATAL_ERROR "version text '${text}' does not match '${pattern}'")
  endif()
  message(STATUS "ok: ${text}")
endfunction()

function(git)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -c user.name=t -c user.email=t@example.invalid
                          -c commit.gpgsign=false ${ARGN}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "git ${ARGN} failed")
  endif()
endfunction()

# Not a checkout: the base release, no count, no commit.
expect_version("03\\.07-0-g0000000")

git(init -q)
git(add VERSION)
git(commit -q -m base)
git(commit -q --allow-empty -m one)
git(commit -q --allow-empty -m two)
# No release tag: commits since VERSION last changed.
expect_version("03\\.07-2-g[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")

git(tag v1.0)
# Tags of another shape are passed over.
expect_version("03\\.07-2-g[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")

git(tag 04.11 HEAD~1)
git(commit -q --allow-empty -m three)
# The nearest release tag and the commits since it; the hash is HEAD's.
execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=7 HEAD WORKING_DIRECTORY "${WORK}"
                OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE)
string(SUBSTRING "${head}" 0 7 head)
expect_version("04\\.11-2-g${head}")

file(REMOVE_RECURSE "${WORK}")
