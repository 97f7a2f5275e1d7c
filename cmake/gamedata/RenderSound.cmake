# cmake -DINPUT=<recipe.sound> -DOUTPUT=<.ogg or .wav> -DWORK=<scratch folder> -P RenderSound.cmake
#
# A sound recipe is an ini text: [Sound] gives the Length in seconds and the Effects applied
# to the mix; each [LayerNN] gives a sox Synth (type and frequencies, as sox's synth effect
# takes them after its length) and the Effects that shape that layer. The layers are
# rendered by sox, mixed, shaped and encoded (ReadIni.cmake).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadIni.cmake)

lumo_read_ini("${INPUT}" recipe)
if(NOT DEFINED recipe_Sound_Length)
  message(FATAL_ERROR "${INPUT}: [Sound] gives no Length")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(layers)
foreach(section IN LISTS recipe_SECTIONS)
  if(NOT section MATCHES "^Layer[0-9]+$")
    continue()
  endif()
  if(NOT DEFINED recipe_${section}_Synth)
    message(FATAL_ERROR "${INPUT}: [${section}] gives no Synth")
  endif()
  separate_arguments(synth UNIX_COMMAND "${recipe_${section}_Synth}")
  separate_arguments(effects UNIX_COMMAND "${recipe_${section}_Effects}")
  lumo_run("${INPUT} [${section}]" sox ${LUMO_SOX_NULL_INPUT} "${WORK}/${section}.wav"
           synth ${recipe_Sound_Length} ${synth} ${effects})
  list(APPEND layers "${WORK}/${section}.wav")
endforeach()
list(LENGTH layers layerCount)
if(layerCount EQUAL 0)
  message(FATAL_ERROR "${INPUT}: no [LayerNN]")
elseif(layerCount EQUAL 1)
  set(inputs ${layers})
else()
  set(inputs -m ${layers})
endif()
separate_arguments(effects UNIX_COMMAND "${recipe_Sound_Effects}")
lumo_run("${INPUT}" sox ${LUMO_SOX_MIX} ${inputs} "${WORK}/mix.wav" ${effects})
lumo_encode_wave("${INPUT}" "${WORK}/mix.wav" "${OUTPUT}")
file(REMOVE_RECURSE "${WORK}")
