# Every test of a tree, as CTest lists it, has a TIMEOUT, and none longer than the longest the
# tree gives: the backstop that ends a hung test and names it within the run's own limit, where
# CTest's default of ten million seconds, or one longer than the others were bounded to, would
# hold the whole run until something outside ends it, naming nothing. Fails naming each test
# that has none or a longer one.
#
#   cmake -DCTEST=<ctest> -DTREE=<build tree> -DLONGEST=<seconds> -P cmake/CheckTestTimeouts.cmake

include(${CMAKE_CURRENT_LIST_DIR}/CTestListing.cmake)

lumo_ctest_tests("${CTEST}" "${TREE}" tests)
string(JSON count LENGTH "${tests}")
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no tests in ${TREE}")
endif()
set(without "")
set(longer "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON test GET "${tests}" ${index})
  string(JSON name GET "${test}" name)
  lumo_ctest_property("${test}" TIMEOUT timeout)
  if(NOT timeout GREATER 0)
    string(APPEND without "\n  ${name}")
  elseif(timeout GREATER LONGEST)
    string(APPEND longer "\n  ${name} (${timeout} s)")
  endif()
endforeach()

if(without)
  message(SEND_ERROR "Tests without a TIMEOUT, which a hang would hold until the whole run is ended:${without}")
endif()
if(longer)
  message(SEND_ERROR "Tests whose TIMEOUT is longer than this tree's longest, ${LONGEST} s:${longer}")
endif()
if(without OR longer)
  return()
endif()
message(STATUS "Each of the ${count} tests has a TIMEOUT of at most ${LONGEST} s")
