# A tree's tests as CTest lists them (`ctest --show-only=json-v1`), for the scripts that look
# at every test of a tree: cmake/CheckTestTimeouts.cmake and cmake/ListTestCosts.cmake.

# lumo_ctest_tests(<ctest> <tree> <result>): the listing's array of tests. Each look into a
# JSON text reads it whole, so the array is taken out once and each test out of it once.
function(lumo_ctest_tests ctest tree result)
  execute_process(COMMAND "${ctest}" --show-only=json-v1
    WORKING_DIRECTORY "${tree}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 failed in ${tree} (${code}):\n${errors}")
  endif()
  string(JSON tests GET "${listing}" tests)
  set(${result} "${tests}" PARENT_SCOPE)
endfunction()

# lumo_ctest_property(<test> <property> <result>): the value of a property of one test of the
# array; empty when the test has none.
function(lumo_ctest_property test property result)
  set(value "")
  string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
  if(NOT none)
    string(JSON count LENGTH "${properties}")
    set(index 0)
    while(index LESS count)
      string(JSON name GET "${properties}" ${index} name)
      if(name STREQUAL property)
        string(JSON value GET "${properties}" ${index} value)
      endif()
      math(EXPR index "${index} + 1")
    endwhile()
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()
