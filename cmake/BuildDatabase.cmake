# Builds one SQLite database from SQL files: -DSQLITE3= -DOUTPUT= -DSOURCES=a.sql;b.sql
set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")
foreach(source ${SOURCES})
    execute_process(COMMAND ${SQLITE3} -bail "${partial}"
                    INPUT_FILE "${source}"
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        file(REMOVE "${partial}")
        message(FATAL_ERROR "${source}: ${errors}")
    endif()
endforeach()
file(RENAME "${partial}" "${OUTPUT}")
