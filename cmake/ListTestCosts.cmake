# Writes the COST of each test of a tree that has one, as CTest lists it, one test a line: its
# name, a tab, its cost in seconds (scripts/run-tests.sh reads them).
#
#   cmake -DCTEST=<ctest> -DTREE=<build tree> -DOUTPUT=<file> -P cmake/ListTestCosts.cmake

include(${CMAKE_CURRENT_LIST_DIR}/CTestListing.cmake)

lumo_ctest_tests("${CTEST}" "${TREE}" tests)
string(JSON count LENGTH "${tests}")
set(costs "")
set(index 0)
while(index LESS count)
  string(JSON test GET "${tests}" ${index})
  string(JSON name GET "${test}" name)
  lumo_ctest_property("${test}" COST cost)
  if(cost)
    string(APPEND costs "${name}\t${cost}\n")
  endif()
  math(EXPR index "${index} + 1")
endwhile()
file(WRITE "${OUTPUT}" "${costs}")
