# Packs a staged folder tree into a password-protected archive (run with cmake -P).
#   KEYTOOL  the key tool, which prints the archive password
#   ZIP      Info-ZIP's zip
#   ROOT     the stage folder; entry names are relative to it, as to the data folder
#   DIRS     the folders under ROOT to pack
#   OUT      the archive
# The password reaches zip from keytool's output inside this script, so it appears in no
# build file and no echoed command.
cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND ${KEYTOOL} password
  OUTPUT_VARIABLE password OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR password STREQUAL "")
  message(FATAL_ERROR "pack: keytool gave no archive password")
endif()

# A sorted list keeps the entry order independent of the file system's.
set(entries)
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${dir}/*)
  list(APPEND entries ${found})
endforeach()
if(NOT entries)
  message(FATAL_ERROR "pack: nothing to pack under ${ROOT} (${DIRS})")
endif()
list(SORT entries)
list(JOIN entries "\n" listing)
file(WRITE ${OUT}.list "${listing}\n")

# zip adds to an existing archive, so the new one is written beside it and moved over it.
file(REMOVE ${OUT}.new)
execute_process(COMMAND ${ZIP} -q -X -D -n .jpg:.png:.ogg:.ogv -P ${password} ${OUT}.new -@
  WORKING_DIRECTORY ${ROOT} INPUT_FILE ${OUT}.list RESULT_VARIABLE result)
file(REMOVE ${OUT}.list)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT}.new)
  message(FATAL_ERROR "pack: zip failed (${result}) for ${OUT}")
endif()
file(RENAME ${OUT}.new ${OUT})
