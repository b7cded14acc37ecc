# Checks the built databases (run with cmake -P): each has exactly the tables of its schema
# source, and the rows hold the keys, id ranges and values the game relies on (checks.sql).
#   SQLITE3, CONST_DB, TEMPLATE_DB, CONST_SCHEMA, TEMPLATE_SCHEMA, CHECKS
cmake_minimum_required(VERSION 3.22)

# Every line a query prints is one problem; the queries print nothing when all is well.
function(run_sqlite label)
  execute_process(COMMAND "${SQLITE3}" -bail :memory: ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT errors STREQUAL "" OR NOT output STREQUAL "")
    message(FATAL_ERROR "${label}:\n${output}${errors}")
  endif()
endfunction()

set(compare_schema
  "SELECT 'table ' || s.name || CASE WHEN b.name IS NULL THEN ' is missing' ELSE ' differs from the schema source' END
     FROM main.sqlite_master s LEFT JOIN built.sqlite_master b ON b.name = s.name
     WHERE b.sql IS NOT s.sql OR b.type IS NOT s.type
   UNION ALL
   SELECT 'table ' || name || ' is not in the schema source' FROM built.sqlite_master
     WHERE name NOT IN (SELECT name FROM main.sqlite_master);")

# A path as an SQL text literal.
function(sql_text out path)
  string(REPLACE "'" "''" escaped "${path}")
  set(${out} "'${escaped}'" PARENT_SCOPE)
endfunction()

foreach(db IN ITEMS CONST TEMPLATE)
  if(NOT EXISTS "${${db}_DB}")
    message(FATAL_ERROR "${${db}_DB} does not exist; build the target data first")
  endif()
  sql_text(built "${${db}_DB}")
  run_sqlite("${${db}_DB} does not match ${${db}_SCHEMA}"
    ".read \"${${db}_SCHEMA}\""
    "ATTACH ${built} AS built"
    "${compare_schema}")
endforeach()

sql_text(const "${CONST_DB}")
sql_text(template "${TEMPLATE_DB}")
run_sqlite("The game data breaks rules the game relies on"
  "ATTACH ${const} AS const"
  "ATTACH ${template} AS template"
  ".read \"${CHECKS}\"")
