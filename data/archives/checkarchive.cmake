# Checks a packed archive against its stage folder (run with cmake -P, same variables as
# pack.cmake plus UNZIP): it holds exactly the staged files and every entry decrypts with the
# game's archive password to its stored checksum.
cmake_minimum_required(VERSION 3.22)

set(staged)
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${dir}/*)
  list(APPEND staged ${found})
endforeach()
list(SORT staged)

execute_process(COMMAND ${UNZIP} -Z1 ${OUT}
  OUTPUT_VARIABLE listing OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OUT}: not a readable archive")
endif()
string(REPLACE "\n" ";" packed "${listing}")
list(SORT packed)
if(NOT packed STREQUAL staged)
  list(LENGTH packed packedCount)
  list(LENGTH staged stagedCount)
  message(FATAL_ERROR "${OUT}: ${packedCount} entries, but ${stagedCount} staged files")
endif()

execute_process(COMMAND ${KEYTOOL} password
  OUTPUT_VARIABLE password OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "keytool gave no archive password")
endif()
execute_process(COMMAND ${UNZIP} -tqq -P ${password} ${OUT}
  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OUT}: entries fail to decrypt or to match their checksums")
endif()
# Without the password nothing may come out.
execute_process(COMMAND ${UNZIP} -tqq -P wrong ${OUT}
  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE result)
if(result EQUAL 0)
  message(FATAL_ERROR "${OUT}: entries read without the archive password")
endif()
