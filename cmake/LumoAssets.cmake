# The game folder's generated data: the build writes it into LUMO_GAMEDATA_DIR, beside the
# hand-written files of assets/.
set(LUMO_GAMEDATA_DIR ${CMAKE_BINARY_DIR}/gamedata CACHE INTERNAL "The game folder's generated data")

find_program(LUMO_RSVG_CONVERT rsvg-convert)
if(NOT LUMO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found (librsvg2-bin): the game's pictures are drawn as SVG")
endif()

# lumo_svg_to_png(<target> <picture>...): each picture, an SVG file named below assets/
# ("images/over.svg"), becomes a PNG of the size the drawing gives at the same place in the
# game data ("gamedata/images/over.png"), made afresh when the drawing changes.
function(lumo_svg_to_png target)
  set(outputs)
  foreach(picture IN LISTS ARGN)
    set(source ${PROJECT_SOURCE_DIR}/assets/${picture})
    string(REGEX REPLACE "\\.svg$" ".png" name ${picture})
    set(output ${LUMO_GAMEDATA_DIR}/${name})
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${LUMO_RSVG_CONVERT} --output ${output} ${source}
      DEPENDS ${source}
      COMMENT "Drawing ${name}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
