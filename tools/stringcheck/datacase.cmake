# Runs one fault case of the data texts' check: changes a copy of the built constant database with
# an SQL statement and expects the check to fail with the given message.
# Arguments: SQLITE3, STRINGCHECK, CONST_DB, WORK, SQL, EXPECT.
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${CONST_DB}" "${WORK}/const.db")
execute_process(COMMAND "${SQLITE3}" -bail "${WORK}/const.db" "${SQL}"
  RESULT_VARIABLE changed ERROR_VARIABLE change_errors OUTPUT_QUIET)
if(NOT changed EQUAL 0)
  message(FATAL_ERROR "changing the case's database failed: ${change_errors}")
endif()
execute_process(COMMAND "${STRINGCHECK}" --data "${WORK}/const.db"
  RESULT_VARIABLE checked ERROR_VARIABLE check_errors OUTPUT_QUIET)
if(checked EQUAL 0)
  message(FATAL_ERROR "the check passed a faulty database")
endif()
if(NOT check_errors MATCHES "${EXPECT}")
  message(FATAL_ERROR "the check failed without the expected message '${EXPECT}':\n${check_errors}")
endif()
