# Fails when one of NAMES (gtest names, separated by ":") is not a test of
# EXECUTABLE. A list of tests kept by name, such as the one of tests left out
# under ThreadSanitizer, then cannot go on naming a test that was renamed.
#
#   cmake -D EXECUTABLE=PATH -D NAMES=A:B:... -P EachNameIsATest.cmake
string(REPLACE ":" ";" names "${NAMES}")
if(names STREQUAL "")
  message(FATAL_ERROR "No names given")
endif()
foreach(name IN LISTS names)
  execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests --gtest_filter=${name}
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status})")
  endif()
  # A listed test is an indented line under its suite's name.
  if(NOT listed MATCHES "\n  [^ \n]")
    message(FATAL_ERROR "No test of ${EXECUTABLE} is named ${name}")
  endif()
endforeach()
