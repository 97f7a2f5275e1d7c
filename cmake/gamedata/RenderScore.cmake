# cmake -DINPUT=<score.score> -DOUTPUT=<.ogg or .wav> -DWORK=<scratch folder> -P RenderScore.cmake
#
# A music score is an ini text. [Score] gives the Tempo (beats per minute), the Steps a beat
# is divided into, the Effects applied to the mix and, optionally, how many times the loop
# is played in a row (Repeat, 1 when missing): a long track from a short score, and the
# seconds over which the whole track's end fades to silence (FadeOut, none when missing): a
# track played once, after which another starts, ends in a fade of its own and not on a
# note cut at the loop's end; a loop keeps its full level to its end. Each [VoiceNN] gives its sox Synth
# type ("pluck", "sine" ...), its Volume in the mix (a factor), the Effects shaping each of
# its notes, and its Notes: "<pitch>:<steps>" items, a pitch as sox names it (A4, C#5) or
# "-" for a rest. Every voice lasts the same number of steps: the loop.
#
# Each note fades in and out over a few milliseconds and every voice ends with its last
# note, so the loop's end, cut at the exact sample count of its steps, falls on silence: a
# zero crossing, and the track loops without a click. Note lengths are counted in samples
# from the loop's start, so no rounding drifts between voices.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadIni.cmake)

lumo_read_ini("${INPUT}" score)
if(NOT DEFINED score_Score_Repeat)
  set(score_Score_Repeat 1)
endif()
foreach(key Tempo Steps Repeat)
  if(NOT score_Score_${key} MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${INPUT}: [Score] ${key} is not a positive whole number")
  endif()
endforeach()
set(fadeOut)
if(DEFINED score_Score_FadeOut)
  if(NOT score_Score_FadeOut MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${INPUT}: [Score] FadeOut is not a positive whole number of seconds")
  endif()
  # A quarter sine: the level holds, then falls to silence at the last sample.
  set(fadeOut fade q 0 -0 ${score_Score_FadeOut})
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Samples from the loop's start to the given step.
function(samples_at step result)
  math(EXPR value "${step} * 44100 * 60 / (${score_Score_Tempo} * ${score_Score_Steps})")
  set(${result} ${value} PARENT_SCOPE)
endfunction()

set(mixInputs)
set(loopSteps "")
foreach(section IN LISTS score_SECTIONS)
  if(NOT section MATCHES "^Voice[0-9]+$")
    continue()
  endif()
  set(where "${INPUT} [${section}]")
  if(NOT DEFINED score_${section}_Synth OR NOT DEFINED score_${section}_Notes)
    message(FATAL_ERROR "${where}: a voice needs Synth and Notes")
  endif()
  separate_arguments(noteEffects UNIX_COMMAND "${score_${section}_Effects}")
  separate_arguments(notes UNIX_COMMAND "${score_${section}_Notes}")
  set(chain)
  set(step 0)
  foreach(note IN LISTS notes)
    if(NOT note MATCHES "^(-|[A-G][#b]?[0-9]):([1-9][0-9]*)$")
      message(FATAL_ERROR "${where}: \"${note}\" is not <pitch>:<steps>")
    endif()
    set(pitch ${CMAKE_MATCH_1})
    math(EXPR next "${step} + ${CMAKE_MATCH_2}")
    samples_at(${step} start)
    samples_at(${next} end)
    math(EXPR length "${end} - ${start}")
    if(chain)
      list(APPEND chain :)
    endif()
    if(pitch STREQUAL "-")
      list(APPEND chain trim 0 ${length}s)
    else()
      list(APPEND chain synth ${length}s ${score_${section}_Synth} ${pitch} ${noteEffects} fade q 0.004 ${length}s 0.03)
    endif()
    set(step ${next})
  endforeach()
  if(loopSteps STREQUAL "")
    set(loopSteps ${step})
  elseif(NOT step EQUAL loopSteps)
    message(FATAL_ERROR "${where}: lasts ${step} steps, the first voice ${loopSteps}")
  endif()
  lumo_run("${where}" sox ${LUMO_SOX_NULL_INPUT} "${WORK}/${section}.wav" ${chain})
  set(volume 1)
  if(DEFINED score_${section}_Volume)
    set(volume ${score_${section}_Volume})
  endif()
  list(APPEND mixInputs -v ${volume} "${WORK}/${section}.wav")
endforeach()
if(NOT mixInputs)
  message(FATAL_ERROR "${INPUT}: no [VoiceNN]")
endif()
list(LENGTH mixInputs count)
if(count GREATER 3)
  list(PREPEND mixInputs -m)
endif()
separate_arguments(effects UNIX_COMMAND "${score_Score_Effects}")
samples_at(${loopSteps} loopSamples)
set(repeats)
if(score_Score_Repeat GREATER 1)
  math(EXPR again "${score_Score_Repeat} - 1")
  set(repeats repeat ${again})
endif()
lumo_run("${INPUT}" sox ${LUMO_SOX_MIX} ${mixInputs} "${WORK}/mix.wav" ${effects} trim 0 ${loopSamples}s ${repeats}
         ${fadeOut})
lumo_encode_wave("${INPUT}" "${WORK}/mix.wav" "${OUTPUT}")
file(REMOVE_RECURSE "${WORK}")
