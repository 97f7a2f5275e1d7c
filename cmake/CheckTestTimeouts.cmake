# Every test of a tree, as CTest lists it, has a TIMEOUT: the backstop that ends a hung test in
# minutes and names it, where CTest's default of ten million seconds would hold the whole run
# until something outside ends it, naming nothing. Fails naming each test that has none.
#
#   cmake -DCTEST=<ctest> -DTREE=<build tree> -P cmake/CheckTestTimeouts.cmake

execute_process(COMMAND "${CTEST}" --show-only=json-v1
  WORKING_DIRECTORY "${TREE}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest --show-only=json-v1 failed in ${TREE} (${result}):\n${errors}")
endif()

# The tests one at a time: each look into the listing reads it whole, so the array is taken
# out once and each test out of it once.
string(JSON tests GET "${listing}" tests)
string(JSON count LENGTH "${tests}")
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no tests in ${TREE}")
endif()
set(without "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON test GET "${tests}" ${index})
  string(JSON name GET "${test}" name)
  set(timeout 0)
  string(JSON properties ERROR_VARIABLE no_properties GET "${test}" properties)
  if(no_properties)
    set(properties "[]")
  endif()
  string(JSON property_count LENGTH "${properties}")
  set(property 0)
  while(property LESS property_count)
    string(JSON property_name GET "${properties}" ${property} name)
    if(property_name STREQUAL "TIMEOUT")
      string(JSON timeout GET "${properties}" ${property} value)
    endif()
    math(EXPR property "${property} + 1")
  endwhile()
  if(NOT timeout GREATER 0)
    string(APPEND without "\n  ${name}")
  endif()
endforeach()

if(without)
  message(FATAL_ERROR "Tests without a TIMEOUT, which a hang would hold until the whole run is ended:${without}")
endif()
message(STATUS "Each of the ${count} tests has a TIMEOUT")
