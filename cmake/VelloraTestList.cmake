# Registers the ctest tests of one GoogleTest binary when ctest starts (the
# binary's test file includes this script; see vellora_add_test_binary).
# Starting a sanitizer build of a test binary costs about a second, so the
# cases run together, not one process each:
#
#   <name>                one process for every case of the binary, or
#   <name>.<i>            with SHARDS, one process for every i-th share;
#   <name>.screen         cases of suites named *ScreenTest, which drive the
#                         display's one pointer and keyboard: one process,
#                         run while no other test runs;
#   <name>.faults         cases of suites named *FaultTest, which cause the
#                         faults customers meet (a process killed mid-write,
#                         a full or read-only file system, damaged own
#                         files): one process, labelled also "faults", in
#                         a mount namespace of its own (unshare --mount), so
#                         that no mount a test makes outlives it, however it
#                         ends. They need root and strace;
#   <name>.<Suite.Case>   cases of suites named *FreshProcessTest, which
#                         change the process for good (fonts registered,
#                         toolkit set-up): one process each.
#
# A run whose output names a skipped case fails, whichever kind it is: the
# case checked nothing (VELLORA_SKIPPED_OUTPUT, see VelloraTargets.cmake).
#
# Variables set by the including file: VELLORA_TEST_BINARY, VELLORA_TEST_NAME,
# VELLORA_TEST_LABELS, VELLORA_TEST_DIR, VELLORA_TEST_SHARDS, VELLORA_UNSHARE,
# VELLORA_SKIPPED_OUTPUT.

set(_screen "*ScreenTest.*")
set(_fresh "*FreshProcessTest.*")
set(_faults "*FaultTest.*")

# The binary's cases, listed once per build of the binary.
set(_list "${VELLORA_TEST_BINARY}.tests")
set(_cases)
if(EXISTS "${VELLORA_TEST_BINARY}")
  if(NOT EXISTS "${_list}" OR "${VELLORA_TEST_BINARY}" IS_NEWER_THAN "${_list}")
    execute_process(COMMAND "${VELLORA_TEST_BINARY}" --gtest_list_tests
                    WORKING_DIRECTORY "${VELLORA_TEST_DIR}"
                    OUTPUT_VARIABLE _output RESULT_VARIABLE _result TIMEOUT 120)
    if(NOT _result EQUAL 0)
      message(WARNING "${VELLORA_TEST_BINARY} --gtest_list_tests failed (${_result})")
      set(_output "")
    endif()
    file(WRITE "${_list}" "${_output}")
  endif()
  file(STRINGS "${_list}" _lines)
  # "Suite." lines, then "  Case" lines; either may end in a "  # ..." note.
  foreach(line IN LISTS _lines)
    string(REGEX REPLACE "  #.*" "" line "${line}")
    if(line MATCHES "^  (.+)$")
      list(APPEND _cases "${_suite}${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[^ ].*\\.$")
      set(_suite "${line}")
    endif()
  endforeach()
endif()

set(_screen_cases ${_cases})
list(FILTER _screen_cases INCLUDE REGEX "ScreenTest\\.")
set(_fault_cases ${_cases})
list(FILTER _fault_cases INCLUDE REGEX "FaultTest\\.")
set(_fresh_cases ${_cases})
list(FILTER _fresh_cases INCLUDE REGEX "FreshProcessTest\\.")

function(_vellora_test name)
  add_test("${name}" "${VELLORA_TEST_BINARY}" --gtest_brief=1 ${ARGN})
  set_tests_properties("${name}" PROPERTIES
      LABELS "${VELLORA_TEST_LABELS}" WORKING_DIRECTORY "${VELLORA_TEST_DIR}"
      FAIL_REGULAR_EXPRESSION "${VELLORA_SKIPPED_OUTPUT}")
endfunction()

# The shared run; a failing case is named in its output ("[  FAILED  ]").
set(_rest "--gtest_filter=-${_screen}:${_fresh}:${_faults}")
if(VELLORA_TEST_SHARDS GREATER 1)
  math(EXPR _last "${VELLORA_TEST_SHARDS} - 1")
  foreach(index RANGE ${_last})
    _vellora_test("${VELLORA_TEST_NAME}.${index}" ${_rest})
    set_tests_properties("${VELLORA_TEST_NAME}.${index}" PROPERTIES ENVIRONMENT
        "GTEST_TOTAL_SHARDS=${VELLORA_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
else()
  _vellora_test("${VELLORA_TEST_NAME}" ${_rest})
endif()

if(_screen_cases)
  _vellora_test("${VELLORA_TEST_NAME}.screen" "--gtest_filter=${_screen}")
  set_tests_properties("${VELLORA_TEST_NAME}.screen" PROPERTIES RUN_SERIAL TRUE)
endif()

if(_fault_cases)
  # unshare's default propagation is private: nothing mounted inside reaches
  # the machine's mount table, and the namespace goes with the process.
  add_test("${VELLORA_TEST_NAME}.faults" "${VELLORA_UNSHARE}" --mount --propagation private --
      "${VELLORA_TEST_BINARY}" --gtest_brief=1 "--gtest_filter=${_faults}")
  set_tests_properties("${VELLORA_TEST_NAME}.faults" PROPERTIES
      LABELS "${VELLORA_TEST_LABELS};faults" WORKING_DIRECTORY "${VELLORA_TEST_DIR}"
      FAIL_REGULAR_EXPRESSION "${VELLORA_SKIPPED_OUTPUT}")
endif()

foreach(case IN LISTS _fresh_cases)
  _vellora_test("${VELLORA_TEST_NAME}.${case}" "--gtest_filter=${case}")
endforeach()
