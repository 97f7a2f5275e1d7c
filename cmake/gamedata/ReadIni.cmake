# lumo_read_ini(<file> <prefix>): reads an ini text of the data set's sources into variables
# of the caller: <prefix>_SECTIONS lists the sections in file order and each key=value line
# sets <prefix>_<section>_<key>. Comment lines (";") and empty lines are skipped; any other
# line fails, naming the file and the line. Values hold no ";".
function(lumo_read_ini file prefix)
  file(STRINGS "${file}" lines REGEX "^[^;]")
  set(sections)
  set(section "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(line STREQUAL "")
      continue()
    elseif(line MATCHES "^\\[([A-Za-z0-9_]+)\\]$")
      set(section "${CMAKE_MATCH_1}")
      list(APPEND sections "${section}")
    elseif(line MATCHES "^([A-Za-z0-9_]+)=(.*)$" AND NOT section STREQUAL "")
      set(${prefix}_${section}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    else()
      message(FATAL_ERROR "${file}: \"${line}\" is neither a [Section] nor key=value inside one")
    endif()
  endforeach()
  set(${prefix}_SECTIONS "${sections}" PARENT_SCOPE)
endfunction()

# lumo_run(<what> <command>...): runs a program with an argument vector (no shell). A failure,
# or a warning that samples were clipped, stops the script naming <what>.
function(lumo_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what}: ${ARGV1} failed (${result}):\n${output}${errors}")
  endif()
  if(errors MATCHES "clipped")
    message(FATAL_ERROR "${what}: samples were clipped; lower the volume:\n${errors}")
  endif()
endfunction()

# lumo_encode_wave(<what> <wav> <output>): the finished wave as the output asks: kept as
# PCM WAV, or Ogg Vorbis through oggenc with a fixed stream serial number so that the same
# wave always gives the same bytes. The output is replaced only once it is complete.
function(lumo_encode_wave what wav output)
  get_filename_component(folder "${output}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  if(output MATCHES "\\.ogg$")
    lumo_run("${what}" oggenc -Q -q 4 --serial 1 -o "${output}.part" "${wav}")
  elseif(output MATCHES "\\.wav$")
    file(COPY_FILE "${wav}" "${output}.part")
  else()
    message(FATAL_ERROR "${what}: the output ${output} is neither .ogg nor .wav")
  endif()
  file(RENAME "${output}.part" "${output}")
endfunction()

# The format every sound is rendered in: 44.1 kHz, 16 bits, one channel, repeatable (-R)
# and without dither (-D), so the same recipe gives the same samples on every build.
set(LUMO_SOX_NULL_INPUT -R -D -r 44100 -c 1 -n -b 16)
set(LUMO_SOX_MIX -R -D)
