# cmake -DFROM=<game folder> -DTO=<game folder> -DLIST_FILES=<list>;<list> -P CopyGameFolder.cmake
# Copies the data files the lists name (one path a line, relative to the game folder) and
# main.pak from one game folder into another, leaving what is already the same. Programs
# that live in a game folder are not data: each tree keeps its own.
set(files main.pak)
foreach(listFile IN LISTS LIST_FILES)
  file(STRINGS ${listFile} listed)
  list(APPEND files ${listed})
endforeach()
foreach(file IN LISTS files)
  if(NOT EXISTS ${FROM}/${file})
    message(FATAL_ERROR "${FROM} holds no ${file}: make that game folder first")
  endif()
  get_filename_component(folder ${TO}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${FROM}/${file} ${TO}/${file} ONLY_IF_DIFFERENT)
endforeach()
