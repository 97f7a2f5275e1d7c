# lumo_add_test_suite(<name> LABEL <label> SOURCES <file>... LIBRARIES <target>...)
# One GoogleTest program per suite; its tests are registered with CTest a few at a time
# (see _lumo_register_test_runs) under the suite's label (one per suite: `ctest -L
# graphics`). The shared main selects SDL's headless drivers.
# A ThreadSanitizer tree (LUMO_SANITIZE=thread) builds and runs only the suites whose label is
# one of LUMO_THREADED_LABELS: the ones that start threads, where races can hide. Everything
# else in that tree is built only when one of them needs it.
set(LUMO_THREADED_LABELS app display audio music soundlib crash game)

# The environment of a program a test opens in a real window under Xvfb: SDL's software
# renderer, drawing straight into the X window. SDL would otherwise put the software
# renderer's window surface on a GL texture and load the GL driver (Mesa's, with threads of
# its own), which no sanitizer tree builds and ThreadSanitizer cannot judge.
set(LUMO_SOFTWARE_WINDOW "SDL_VIDEODRIVER=x11;SDL_RENDER_DRIVER=software;SDL_FRAMEBUFFER_ACCELERATION=0")
# What the X and desktop-bus libraries keep for the life of a process with a real window.
set(LUMO_SYSTEM_LEAKS "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/system-leaks.supp")

# A test's TIMEOUT is a backstop against a hang, far above its run on eight quiet processors: it
# is doubled for a busy machine, and multiplied again by as many times fewer processors as the
# configuration runs on (taskset narrows them, and `make test` configures under it too), up to
# a bound. A hang that keeps working is ended by its TIMEOUT alone, and must end, named, within
# the 90 minutes CI gives a run: on a busy machine of two processors the first tree's tests
# begin about 30 minutes in (packages checked, the tree built, its suites' tests listed) and
# the ThreadSanitizer tree's, built beside them, about 39, so the longest TIMEOUT
# (LUMO_TEST_LONGEST_TIMEOUT on eight quiet processors, the end-to-end runs') may hold the run
# for at most LUMO_TEST_LONGEST_HOLD seconds, 40 minutes: a hang in either tree ends by 80.
set(LUMO_TEST_LONGEST_TIMEOUT 600)
set(LUMO_TEST_LONGEST_HOLD 2400)
execute_process(COMMAND nproc OUTPUT_VARIABLE LUMO_TEST_PROCESSORS OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE nproc_result)
if(NOT nproc_result EQUAL 0 OR NOT LUMO_TEST_PROCESSORS GREATER 0)
  cmake_host_system_information(RESULT LUMO_TEST_PROCESSORS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
math(EXPR LUMO_TEST_TIME_SCALE "2 * ((8 + ${LUMO_TEST_PROCESSORS} - 1) / ${LUMO_TEST_PROCESSORS})")
math(EXPR scale_bound "${LUMO_TEST_LONGEST_HOLD} / ${LUMO_TEST_LONGEST_TIMEOUT}")
if(LUMO_TEST_TIME_SCALE GREATER scale_bound)
  set(LUMO_TEST_TIME_SCALE ${scale_bound})
endif()

# lumo_test_timeout(<seconds> <result>): the backstop for a test of that timeout on eight quiet
# processors, at most LUMO_TEST_LONGEST_TIMEOUT (cmake/CheckTestTimeouts.cmake checks the tree).
function(lumo_test_timeout seconds result)
  math(EXPR scaled "${seconds} * ${LUMO_TEST_TIME_SCALE}")
  set(${result} ${scaled} PARENT_SCOPE)
endfunction()

# lumo_add_window_test(<name> <target> [SCREEN <width>x<height>x<depth>] LABELS <label>...
#                      TIMEOUT <seconds> [COST <cost>] [ARGS <argument>...]
#                      [ENVIRONMENT <variable>=<value>...])
# A test whose program opens a real window: it runs under a virtual X server of its own (the
# screen 1024x768x24 unless given) with the software window's environment and the given
# variables. Each server takes a free display number itself, so these tests run side by side;
# each holds one processor: its program, the server and a game it starts together use less
# than one on average (0.3 to 0.9 of one over a whole run of each, measured), so a full
# machine still leaves the real-time ones their pace. COST (seconds of a full run, as for the
# suites in cmake/LumoTestGroups.cmake) starts the long ones first on a fresh tree, where ctest
# has no timings of its own.
find_program(XVFB Xvfb)
set(LUMO_RUN_ON_XVFB "${PROJECT_SOURCE_DIR}/scripts/run-on-xvfb.sh")
function(lumo_add_window_test name target)
  cmake_parse_arguments(ARG "" "SCREEN;TIMEOUT;COST" "LABELS;ARGS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1024x768x24)
  endif()
  add_test(NAME ${name} COMMAND ${LUMO_RUN_ON_XVFB} ${ARG_SCREEN} $<TARGET_FILE:${target}> ${ARG_ARGS})
  lumo_test_timeout(${ARG_TIMEOUT} timeout)
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${timeout}
    ENVIRONMENT "${LUMO_SOFTWARE_WINDOW};${ARG_ENVIRONMENT}")
  if(ARG_COST)
    set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
  endif()
endfunction()

# lumo_test_runs_here(<label> <result> [THREADED]): true in <result> when tests of <label>
# run in this tree: always, but in a ThreadSanitizer tree only for a threaded label, or for a
# test that says it starts threads of its own (THREADED).
function(lumo_test_runs_here label result)
  cmake_parse_arguments(ARG "THREADED" "" "" ${ARGN})
  if(LUMO_SANITIZE STREQUAL "thread" AND NOT ARG_THREADED AND NOT label IN_LIST LUMO_THREADED_LABELS)
    set(${result} FALSE PARENT_SCOPE)
  else()
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()

# A suite's files compile up to sixteen to one unit, most suites whole: much of a test file's
# compile time goes to the headers and the test framework's templates it shares with the
# suite's other files.
set(LUMO_TEST_FILES_PER_UNIT 16)

# lumo_test_files_apart(<file>...): files of a suite in this folder compiled each on its own,
# outside the suite's units, because a name of their file's own scope is also a neighbour's.
function(lumo_test_files_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(lumo_add_test_suite name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBRARIES" ${ARGN})
  lumo_test_runs_here(${ARG_LABEL} runs)
  if(NOT runs)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  else()
    add_executable(${name} ${ARG_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} lumo_test_main)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LUMO_TEST_FILES_PER_UNIT})
  if(NOT runs)
    return()
  endif()
  # SDL's compile flags define _REENTRANT, which the shared header was built without: a suite
  # that takes them compiles its test headers itself.
  if(LUMO_TEST_PCH AND NOT "PkgConfig::SDL2" IN_LIST ARG_LIBRARIES)
    target_precompile_headers(${name} REUSE_FROM ${LUMO_TEST_PCH})
  endif()
  _lumo_register_test_runs(${name} ${ARG_LABEL})
endfunction()

# The suite's tests are registered when CTest starts, from the built program's own list, in
# runs of a few tests each (cmake/LumoTestGroups.cmake); the list is read again only after
# the program or the grouping changed, or the tree was configured for another scale of time
# (the runs' TIMEOUT follows it).
function(_lumo_register_test_runs name label)
  set(program "$<TARGET_FILE:${name}>")
  set(folder "${CMAKE_CURRENT_BINARY_DIR}")
  set(runs_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_runs.cmake")
  set(grouping "${PROJECT_SOURCE_DIR}/cmake/LumoTestGroups.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  lumo_test_timeout(60 not_built_timeout)
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS [==[${program}]==])
  if(NOT EXISTS [==[${runs_file}]==] OR
     NOT [==[${runs_file}]==] IS_NEWER_THAN [==[${program}]==] OR
     NOT [==[${runs_file}]==] IS_NEWER_THAN [==[${grouping}]==] OR
     NOT [==[${runs_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${grouping}]==])
    lumo_write_test_runs([==[${program}]==] [==[${folder}]==] [==[${label}]==] ${LUMO_TEST_TIME_SCALE}
                         [==[${runs_file}]==])
  endif()
  include([==[${runs_file}]==])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
  set_tests_properties(${name}_NOT_BUILT PROPERTIES TIMEOUT ${not_built_timeout})
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# lumo_add_benchmark(<name> SOURCES <file>... LIBRARIES <target>...)
function(lumo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark lumo_bench_support)
endfunction()
