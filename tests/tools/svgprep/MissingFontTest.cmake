# cmake -DSVGPREP=<svgprep> -DRENDER=<RenderSvg.cmake> -DFIXTURES=<folder> -DWORK=<folder>
#       -P MissingFontTest.cmake
#
# A drawing whose text names the brush-style CJK face is made by the build's own rule twice:
# with the machine's fonts it becomes a picture; with a font configuration that lacks the
# CJK package (only the DejaVu faces) the rule fails and names the family.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/cache")
file(WRITE "${WORK}/fonts.conf" "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n  <cachedir>${WORK}/cache</cachedir>\n</fontconfig>\n")
set(rule ${CMAKE_COMMAND} -DSVGPREP=${SVGPREP} -DASSETS=${FIXTURES} -DINPUT=${FIXTURES}/east.svg
    -DOUTPUT=${WORK}/east.png -DWORK=${WORK}/east.svg -P ${RENDER})

execute_process(COMMAND ${rule} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(failed OR NOT EXISTS "${WORK}/east.png")
  message(FATAL_ERROR "with the CJK face installed the drawing was not made:\n${output}${errors}")
endif()

file(REMOVE "${WORK}/east.png")
execute_process(COMMAND ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${WORK}/fonts.conf ${rule}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT failed OR EXISTS "${WORK}/east.png")
  message(FATAL_ERROR "without the CJK face the drawing was made all the same")
endif()
# CMake wraps a failing rule's message wherever the paths make the lines long, so the
# words are compared with every run of blanks and line breaks made one space.
string(REGEX REPLACE "[ \t\r\n]+" " " flat_errors "${errors}")
string(FIND "${flat_errors}" "font family \"AR PL UKai CN\" is not installed" named)
if(named EQUAL -1)
  message(FATAL_ERROR "the failure does not name the family:\n${output}${errors}")
endif()
message(STATUS "without the CJK face: ${errors}")
file(REMOVE_RECURSE "${WORK}")
