# Builds one SQLite database from SQL sources with the sqlite3 shell (run with cmake -P).
#   SQLITE3  the sqlite3 program
#   OUT      the database to write; it is replaced only when every step succeeded
#   SOURCES  SQL files, read in list order
#   CITIES   optional tab-separated city list (header line, then Id Name CountryCode PosX PosY
#            DisplayPriority) imported into the table Cities after the sources
cmake_minimum_required(VERSION 3.22)

set(expected_header "Id\tName\tCountryCode\tPosX\tPosY\tDisplayPriority")
set(partial "${OUT}.partial")
file(REMOVE "${partial}")
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")

set(commands)
foreach(source IN LISTS SOURCES)
  list(APPEND commands ".read \"${source}\"")
endforeach()
if(CITIES)
  file(STRINGS "${CITIES}" header LIMIT_COUNT 1)
  if(NOT header STREQUAL expected_header)
    message(FATAL_ERROR "${CITIES}: the first line must be the header \"${expected_header}\"")
  endif()
  list(APPEND commands ".mode tabs" ".import --skip 1 \"${CITIES}\" Cities")
endif()

execute_process(COMMAND "${SQLITE3}" -bail "${partial}" ${commands}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  file(REMOVE "${partial}")
  message(FATAL_ERROR "Building ${OUT} failed:\n${output}${errors}")
endif()
file(RENAME "${partial}" "${OUT}")
