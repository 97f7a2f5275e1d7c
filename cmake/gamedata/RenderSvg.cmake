# cmake -DSVGPREP=<svgprep> -DASSETS=<data set root> -DINPUT=<drawing.svg> -DOUTPUT=<.png>
#       -DWORK=<scratch file> [-DDEPFILE=<file>] -P RenderSvg.cmake
#
# A drawing becomes a PNG at the size it declares: svgprep makes it self-contained and
# checks its fonts (tools/svgprep), then rsvg-convert renders it. The PNG is replaced only
# once it is complete.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReadIni.cmake)

get_filename_component(folder "${WORK}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
set(depfileOption)
if(DEPFILE)
  set(depfileOption --depfile "${DEPFILE}" --target "${OUTPUT}")
endif()
lumo_run("${INPUT}" "${SVGPREP}" --assets "${ASSETS}" --input "${INPUT}" --output "${WORK}" ${depfileOption})
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
lumo_run("${INPUT}" rsvg-convert --format png --output "${OUTPUT}.part" "${WORK}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
