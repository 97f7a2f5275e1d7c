# Included by CTest, not by the build: registers a suite program's tests, read from its
# "--gtest_list_tests", as one CTest test per GoogleTest test suite, a suite of many tests
# split into runs of at most LUMO_TESTS_PER_RUN. A sanitized program takes a good part of a
# second to start and to check for leaks at its exit; one process per test made that most of
# a full run's time, while a run of a few tests keeps the machine's processors shared out.
# The name is the suite's ("LevelEndTest"), with "#1", "#2"... when it is split.

set(LUMO_TESTS_PER_RUN 12)

# What the slow suites cost: seconds of a whole run of the sanitized tree on 8 busy cores, as
# CTest timed them (a split suite's cost is shared among its runs). On a fresh tree CTest has
# no timings of its own and starts the costliest tests first, the rest in the order they are
# listed, where these came near the end and ran on alone after everything else had finished.
# Suites not named take a few seconds at most. Once a tree has run, CTest orders by its own
# timings.
set(LUMO_TEST_SUITE_COSTS
  LayoutDealTest=145 LevelEndTest=130 Files/DamagedDialogTest=112 PlayTest=101 BoardEffectsTest=68
  Sequences/PauseCountTest=64 FlowTest=62 GameTypes/FirstHelpPageTest=59 GameFolderTest=59
  GameDataRulesTest=58 GameLoadingTest=57 Damages/BadInputTest=57 FourRiversTest=40 SimpleBrowserTest=37
  PickupsTest=36 MainPakTest=36 MiniGameStatesTest=31 Buttons/QuitAnswerTest=30 ParticleFuzzTest=26
  PlayScreenFrameCostTest=24 Levels/NewBoardTest=22 Buttons/LoseAnswerTest=21 EffectDataRulesTest=15
  DialogsGoldenTest=14 AnimationRulesTest=13)

# A run's TIMEOUT is a backstop against a hang, as every test's (lumo_test_timeout): on eight
# quiet processors a minute for a run of a suite not named above, and four times its cost for a
# costly one; times the tree's scale for a busy machine and fewer processors.
set(LUMO_TEST_RUN_TIMEOUT 60)
set(LUMO_TEST_RUN_TIMEOUTS_PER_COST 4)

# A suite's program lists its tests in a moment; a sanitized one on a busy machine of few
# processors takes longer, so the limit is scaled as a TIMEOUT is: a minute on eight quiet
# processors, times the tree's scale.
set(LUMO_TEST_LISTING_TIMEOUT 60)

# lumo_write_test_runs(<program> <working folder> <label> <time scale> <output file>)
function(lumo_write_test_runs program folder label time_scale output)
  math(EXPR listing_timeout "${LUMO_TEST_LISTING_TIMEOUT} * ${time_scale}")
  execute_process(COMMAND "${program}" --gtest_list_tests
    WORKING_DIRECTORY "${folder}" TIMEOUT ${listing_timeout}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${listing}${errors}")
  endif()

  # The listing: a suite's name ending in "." at the start of a line, then its tests indented
  # by two spaces; either may be followed by a "#" comment (the type or value parameter).
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      string(MAKE_C_IDENTIFIER "${suite}" key)
      set(tests_${key} "")
      list(APPEND suites "${suite}")
    elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
      set(test "${CMAKE_MATCH_1}")
      # Disabled tests run only when asked for by name, never in a full run.
      if(NOT suite MATCHES "(^|/)DISABLED_" AND NOT test MATCHES "^DISABLED_")
        list(APPEND tests_${key} "${test}")
      endif()
    endif()
  endforeach()

  set(commands "")
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" key)
    list(LENGTH tests_${key} count)
    if(count EQUAL 0)
      continue()
    endif()
    math(EXPR runs "(${count} + ${LUMO_TESTS_PER_RUN} - 1) / ${LUMO_TESTS_PER_RUN}")
    math(EXPR per_run "(${count} + ${runs} - 1) / ${runs}")
    set(cost 0)
    foreach(entry IN LISTS LUMO_TEST_SUITE_COSTS)
      if(entry MATCHES "^(.+)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL suite)
        math(EXPR cost "${CMAKE_MATCH_2} / ${runs}")
      endif()
    endforeach()
    set(run 1)
    set(filter "")
    set(in_run 0)
    foreach(test IN LISTS tests_${key})
      list(APPEND filter "${suite}.${test}")
      math(EXPR in_run "${in_run} + 1")
      if(in_run EQUAL per_run)
        _lumo_add_test_run(commands "${suite}" ${run} ${runs} "${filter}" "${program}" "${folder}" "${label}" ${cost}
                           ${time_scale})
        math(EXPR run "${run} + 1")
        set(filter "")
        set(in_run 0)
      endif()
    endforeach()
    if(in_run GREATER 0)
      _lumo_add_test_run(commands "${suite}" ${run} ${runs} "${filter}" "${program}" "${folder}" "${label}" ${cost}
                         ${time_scale})
    endif()
  endforeach()
  file(WRITE "${output}" "${commands}")
endfunction()

# Appends to the variable <out> the CTest commands of one run: the suite whole when it is not
# split, else its tests by name; a cost above 0 is the run's COST, and sets its TIMEOUT longer.
function(_lumo_add_test_run out suite run runs tests program folder label cost time_scale)
  if(runs EQUAL 1)
    set(name "${suite}")
    set(filter "${suite}.*")
  else()
    set(name "${suite}#${run}")
    string(REPLACE ";" ":" filter "${tests}")
  endif()
  math(EXPR timeout "${cost} * ${LUMO_TEST_RUN_TIMEOUTS_PER_COST}")
  if(timeout LESS LUMO_TEST_RUN_TIMEOUT)
    set(timeout ${LUMO_TEST_RUN_TIMEOUT})
  endif()
  math(EXPR timeout "${timeout} * ${time_scale}")
  set(properties "WORKING_DIRECTORY [==[${folder}]==] LABELS [==[${label}]==] TIMEOUT ${timeout}")
  if(cost GREATER 0)
    string(APPEND properties " COST ${cost}")
  endif()
  string(APPEND ${out}
    "add_test([==[${name}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
  set(${out} "${${out}}" PARENT_SCOPE)
endfunction()
