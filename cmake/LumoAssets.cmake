# The game folder: the data set made from the sources under assets/ and assembled in
# ${CMAKE_BINARY_DIR}/gamedata, where the game's program runs.
#
#   gamedata/                every file loose, as assets/ lays it out (the unpacked folder,
#                            which runs as it is)
#   gamedata/main.pak        every file read through the archive file functions, packed
#   gamedata/settings.ini, termins.txt, vhw.dat, vhwb.dat, sounddescr/, sounds/**/*.ogg|wav
#                            what is read outside the archive or before it is mounted (the
#                            texts give the window its title first): these stay plain beside it
#
# A folder holding main.pak and the plain files alone runs as well; the data check reads the
# game folder both ways. What each rule makes is listed for the archive and the checks:
# ${CMAKE_BINARY_DIR}/gamedata-packed.list and gamedata-plain.list (one path a line).
#
# Rules (sources relative to assets/, outputs relative to the game folder or absolute below
# it; each output is made once, a second rule for it is ignored):
#   lumo_svg_to_png(<drawing.svg> <picture.png>)     rsvg-convert at the drawing's own size,
#                                                    after tools/svgprep (kit pieces, fonts)
#   lumo_sound_recipe(<recipe.sound> <wave.ogg|.wav>)  cmake/gamedata/RenderSound.cmake
#   lumo_music_score(<score.score> <track.ogg|.wav>)   cmake/gamedata/RenderScore.cmake
#   lumo_image_font(<font> FACE <family> STYLE <style> SIZE <pixels> [OPTIONS <fontgen options>])
#   lumo_gamedata_copy(<file>)                       a hand-written file copied as it is
#   lumo_gamedata(<target>)                          every source under assets/ through the
#                                                    rules above, main.pak, and the target
#                                                    that makes them all (call it last)

set(LUMO_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
set(LUMO_GAMEDATA_DIR ${CMAKE_BINARY_DIR}/gamedata CACHE INTERNAL "The game folder")
set(LUMO_GAMEDATA_WORK_DIR ${CMAKE_BINARY_DIR}/gamedata-work CACHE INTERNAL "Scratch files of the data rules")
set(LUMO_GAMEDATA_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/gamedata)
# Every archive entry carries this time (2000-01-01), so the archive's bytes depend only on
# the files packed.
set(LUMO_GAMEDATA_FILE_TIME 946684800)
# A game folder another build tree of these sources made (its programs aside): when set, this
# tree copies it instead of making it again, as the ThreadSanitizer tree of `make test` does
# with the first tree's.
set(LUMO_GAMEDATA_FROM "" CACHE PATH "A game folder made by another build tree of these sources, copied instead of made")
# Shared pieces that other drawings borrow from; they are not pictures of their own.
set(LUMO_SVG_LIBRARIES images/kit.svg)

# Files read by the plain file functions rather than through the archive, or before the
# application mounts it.
function(_lumo_gamedata_is_plain relative result)
  if(relative MATCHES "^(settings\\.ini|termins\\.txt|vhw\\.dat|vhwb\\.dat|sounddescr/.*|sounds/.*\\.(ogg|wav))$")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Sets <relative> to the output's path in the game folder and <absolute> to where it lies.
# False in <fresh> when a rule already makes it.
function(_lumo_gamedata_claim output relative absolute fresh)
  if(IS_ABSOLUTE "${output}")
    file(RELATIVE_PATH path "${LUMO_GAMEDATA_DIR}" "${output}")
  else()
    set(path "${output}")
  endif()
  if(path MATCHES "^\\.\\./")
    message(FATAL_ERROR "${output} does not lie in the game folder ${LUMO_GAMEDATA_DIR}")
  endif()
  get_property(made GLOBAL PROPERTY LUMO_GAMEDATA_FILES)
  if(path IN_LIST made)
    set(${fresh} FALSE PARENT_SCOPE)
  else()
    set_property(GLOBAL APPEND PROPERTY LUMO_GAMEDATA_FILES "${path}")
    set(${fresh} TRUE PARENT_SCOPE)
  endif()
  set(${relative} "${path}" PARENT_SCOPE)
  set(${absolute} "${LUMO_GAMEDATA_DIR}/${path}" PARENT_SCOPE)
endfunction()

# The first rule of each kind is kept as the sample the reproducibility check remakes.
function(_lumo_gamedata_sample kind outputs)
  get_property(known GLOBAL PROPERTY LUMO_GAMEDATA_SAMPLE_KINDS)
  if(NOT kind IN_LIST known)
    set_property(GLOBAL APPEND PROPERTY LUMO_GAMEDATA_SAMPLE_KINDS ${kind})
    set_property(GLOBAL PROPERTY LUMO_GAMEDATA_SAMPLE_${kind}_OUTPUTS "${outputs}")
    set_property(GLOBAL PROPERTY LUMO_GAMEDATA_SAMPLE_${kind}_COMMAND "${ARGN}")
  endif()
endfunction()

function(_lumo_assets_source source result)
  if(IS_ABSOLUTE "${source}")
    set(${result} "${source}" PARENT_SCOPE)
  else()
    set(${result} "${LUMO_ASSETS_DIR}/${source}" PARENT_SCOPE)
  endif()
endfunction()

function(lumo_svg_to_png svg png)
  _lumo_gamedata_claim("${png}" relative output fresh)
  if(NOT fresh OR LUMO_GAMEDATA_FROM)
    return()
  endif()
  _lumo_assets_source("${svg}" input)
  set(work ${LUMO_GAMEDATA_WORK_DIR}/${relative}.svg)
  set(command ${CMAKE_COMMAND} -DSVGPREP=$<TARGET_FILE:svgprep> -DASSETS=${LUMO_ASSETS_DIR} -DINPUT=${input}
      -DOUTPUT=${output} -DWORK=${work} -DDEPFILE=${work}.d -P ${LUMO_GAMEDATA_SCRIPTS}/RenderSvg.cmake)
  add_custom_command(OUTPUT ${output}
    COMMAND ${command}
    DEPENDS svgprep ${input} ${LUMO_GAMEDATA_SCRIPTS}/RenderSvg.cmake ${LUMO_GAMEDATA_SCRIPTS}/ReadIni.cmake
    DEPFILE ${work}.d
    COMMENT "Drawing ${relative}"
    VERBATIM)
  _lumo_gamedata_sample(svg "${output}" ${command})
endfunction()

function(_lumo_render_sound kind script source wave)
  _lumo_gamedata_claim("${wave}" relative output fresh)
  if(NOT fresh OR LUMO_GAMEDATA_FROM)
    return()
  endif()
  _lumo_assets_source("${source}" input)
  set(command ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DWORK=${LUMO_GAMEDATA_WORK_DIR}/${relative}.d
      -P ${LUMO_GAMEDATA_SCRIPTS}/${script})
  add_custom_command(OUTPUT ${output}
    COMMAND ${command}
    DEPENDS ${input} ${LUMO_GAMEDATA_SCRIPTS}/${script} ${LUMO_GAMEDATA_SCRIPTS}/ReadIni.cmake
    COMMENT "Rendering ${relative}"
    VERBATIM)
  _lumo_gamedata_sample(${kind} "${output}" ${command})
endfunction()

function(lumo_sound_recipe recipe wave)
  _lumo_render_sound(recipe RenderSound.cmake "${recipe}" "${wave}")
endfunction()

function(lumo_music_score score track)
  _lumo_render_sound(score RenderScore.cmake "${score}" "${track}")
endfunction()

# The face file of exactly this family and style, found through fontconfig when the build is
# configured; a family or style fontconfig would substitute stops the configuration.
function(_lumo_face_file family style result)
  execute_process(COMMAND fc-match --format=%{file}|%{family}|%{style} "${family}:style=${style}"
                  OUTPUT_VARIABLE match RESULT_VARIABLE failed)
  string(REPLACE "|" ";" match "${match}")
  list(LENGTH match parts)
  if(failed OR NOT parts EQUAL 3)
    message(FATAL_ERROR "fontconfig finds no face for the font family \"${family}\" (${style})")
  endif()
  list(GET match 0 file)
  list(GET match 1 families)
  list(GET match 2 styles)
  string(REPLACE "," ";" families "${families}")
  string(REPLACE "," ";" styles "${styles}")
  if(NOT family IN_LIST families OR NOT style IN_LIST styles)
    message(FATAL_ERROR "The font family \"${family}\" (${style}) is not installed: fontconfig would use "
                        "${file} in its place")
  endif()
  set(${result} "${file}" PARENT_SCOPE)
endfunction()

function(lumo_image_font font)
  cmake_parse_arguments(ARG "" "FACE;STYLE;SIZE" "OPTIONS" ${ARGN})
  _lumo_gamedata_claim("${font}" relative output fresh)
  if(NOT fresh)
    return()
  endif()
  _lumo_gamedata_claim("${relative}.png" sheetRelative sheet sheetFresh)
  if(LUMO_GAMEDATA_FROM)
    return()
  endif()
  _lumo_face_file("${ARG_FACE}" "${ARG_STYLE}" face)
  set(command $<TARGET_FILE:fontgen> --face ${face} --size ${ARG_SIZE} --output ${output} ${ARG_OPTIONS})
  add_custom_command(OUTPUT ${output} ${sheet}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMO_GAMEDATA_DIR}/fonts
    COMMAND ${command}
    DEPENDS fontgen ${face}
    COMMENT "Making the image font ${relative}"
    VERBATIM)
  _lumo_gamedata_sample(font "${output};${sheet}" ${command})
endfunction()

function(lumo_gamedata_copy file)
  _lumo_gamedata_claim("${file}" relative output fresh)
  if(fresh AND NOT LUMO_GAMEDATA_FROM)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E copy ${LUMO_ASSETS_DIR}/${file} ${output}
      DEPENDS ${LUMO_ASSETS_DIR}/${file}
      VERBATIM)
  endif()
endfunction()

# A recipe's [Sound] Format (ogg, the default, or wav): read when the build is configured,
# which it is again when the recipe changes.
function(_lumo_recipe_format recipe result)
  include(${LUMO_GAMEDATA_SCRIPTS}/ReadIni.cmake)
  lumo_read_ini(${LUMO_ASSETS_DIR}/${recipe} recipe)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMO_ASSETS_DIR}/${recipe})
  if(NOT DEFINED recipe_Sound_Format)
    set(recipe_Sound_Format ogg)
  endif()
  if(NOT recipe_Sound_Format MATCHES "^(ogg|wav)$")
    message(FATAL_ERROR "${recipe}: Format is neither ogg nor wav")
  endif()
  set(${result} ${recipe_Sound_Format} PARENT_SCOPE)
endfunction()

function(lumo_gamedata target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${LUMO_ASSETS_DIR} ${LUMO_ASSETS_DIR}/*)
  list(SORT sources)
  foreach(source IN LISTS sources)
    string(REGEX REPLACE "\\.[^./]+$" "" stem "${source}")
    if(source IN_LIST LUMO_SVG_LIBRARIES OR source MATCHES "\\.md$")
      continue()
    elseif(source MATCHES "\\.svg$")
      lumo_svg_to_png(${source} ${stem}.png)
    elseif(source MATCHES "\\.sound$")
      _lumo_recipe_format(${source} format)
      lumo_sound_recipe(${source} ${stem}.${format})
    elseif(source MATCHES "\\.score$")
      lumo_music_score(${source} ${stem}.ogg)
    else()
      lumo_gamedata_copy(${source})
    endif()
  endforeach()

  get_property(made GLOBAL PROPERTY LUMO_GAMEDATA_FILES)
  list(SORT made)
  set(packed)
  set(plain)
  set(outputs)
  foreach(file IN LISTS made)
    _lumo_gamedata_is_plain("${file}" isPlain)
    if(isPlain)
      list(APPEND plain "${file}")
    else()
      list(APPEND packed "${file}")
    endif()
    list(APPEND outputs ${LUMO_GAMEDATA_DIR}/${file})
  endforeach()
  set(packedList ${CMAKE_BINARY_DIR}/gamedata-packed.list)
  string(REPLACE ";" "\n" text "${packed}")
  file(CONFIGURE OUTPUT ${packedList} CONTENT "${text}\n" @ONLY)
  string(REPLACE ";" "\n" text "${plain}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/gamedata-plain.list CONTENT "${text}\n" @ONLY)

  if(LUMO_GAMEDATA_FROM)
    add_custom_target(${target} ALL
      COMMAND ${CMAKE_COMMAND} -DFROM=${LUMO_GAMEDATA_FROM} -DTO=${LUMO_GAMEDATA_DIR}
              -DLIST_FILES=${packedList}$<SEMICOLON>${CMAKE_BINARY_DIR}/gamedata-plain.list
              -P ${LUMO_GAMEDATA_SCRIPTS}/CopyGameFolder.cmake
      COMMENT "Copying the game folder ${LUMO_GAMEDATA_FROM}"
      VERBATIM)
    return()
  endif()

  set(pak ${LUMO_GAMEDATA_DIR}/main.pak)
  set(command $<TARGET_FILE:mkpak> --list ${packedList} --file-time ${LUMO_GAMEDATA_FILE_TIME} ${LUMO_GAMEDATA_DIR}
      ${pak})
  list(TRANSFORM packed PREPEND ${LUMO_GAMEDATA_DIR}/)
  add_custom_command(OUTPUT ${pak}
    COMMAND ${command}
    DEPENDS mkpak ${packedList} ${packed}
    COMMENT "Packing the game folder into main.pak"
    VERBATIM)
  _lumo_gamedata_sample(pak "${pak}" ${command})
  add_custom_target(${target} ALL DEPENDS ${outputs} ${pak})

  # The samples, with the tools' paths filled in, for the reproducibility check.
  get_property(kinds GLOBAL PROPERTY LUMO_GAMEDATA_SAMPLE_KINDS)
  set(text "set(LUMO_SAMPLE_KINDS \"${kinds}\")\n")
  foreach(kind IN LISTS kinds)
    get_property(sampleOutputs GLOBAL PROPERTY LUMO_GAMEDATA_SAMPLE_${kind}_OUTPUTS)
    get_property(sampleCommand GLOBAL PROPERTY LUMO_GAMEDATA_SAMPLE_${kind}_COMMAND)
    string(APPEND text "set(LUMO_SAMPLE_${kind}_OUTPUTS \"${sampleOutputs}\")\n")
    string(APPEND text "set(LUMO_SAMPLE_${kind}_COMMAND \"${sampleCommand}\")\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/gamedata-samples.cmake CONTENT "${text}")
endfunction()
