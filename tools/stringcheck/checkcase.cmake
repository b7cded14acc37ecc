# Runs one fault case of the strings check: edits a copy of the strings source with a regular
# expression, builds a database from it and expects the check to fail with the given message.
# Arguments: STRINGSDB, STRINGCHECK, SOURCE, REPLACEMENTS, WORK, FIND, REPLACE, EXPECT;
# "<TAB>" and "<NL>" in FIND and REPLACE stand for a tab and a line feed.
foreach(arg FIND REPLACE)
  string(REPLACE "<TAB>" "\t" ${arg} "${${arg}}")
  string(REPLACE "<NL>" "\n" ${arg} "${${arg}}")
endforeach()
file(READ "${SOURCE}" content)
string(REGEX MATCH "${FIND}" found "${content}")
if(found STREQUAL "")
  message(FATAL_ERROR "the case's pattern does not occur in ${SOURCE}")
endif()
string(REGEX REPLACE "${FIND}" "${REPLACE}" content "${content}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/strings.tsv" "${content}")
execute_process(COMMAND "${STRINGSDB}" "${WORK}/strings.tsv" StringsDE "${WORK}/strings.db"
  RESULT_VARIABLE built ERROR_VARIABLE build_errors OUTPUT_QUIET)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the case's database failed: ${build_errors}")
endif()
execute_process(COMMAND "${STRINGCHECK}" "${WORK}/strings.db" "${REPLACEMENTS}"
  RESULT_VARIABLE checked ERROR_VARIABLE check_errors OUTPUT_QUIET)
if(checked EQUAL 0)
  message(FATAL_ERROR "the check passed a faulty database")
endif()
if(NOT check_errors MATCHES "${EXPECT}")
  message(FATAL_ERROR "the check failed without the expected message '${EXPECT}':\n${check_errors}")
endif()
