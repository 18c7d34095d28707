# Fails, naming each one and where it is, when a string literal of the SOURCES (a list file)
# that holds Japanese (any character outside ASCII) is not marked with N_(): such a text would
# never reach the catalogs. MARKED holds the marked texts, written by xgettext without wrapping;
# the literals of the sources go to ALL.
execute_process(
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --extract-all --no-wrap
            --output=${ALL} --files-from=${SOURCES}
    RESULT_VARIABLE result
    ERROR_VARIABLE warnings)  # about each "" literal, which is no text of the program
if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext failed: ${warnings}")
endif()
file(READ ${ALL} all)
file(READ ${MARKED} marked)
string(REPLACE ";" "\\;" all "${all}")
string(REPLACE "\n\n" ";" entries "${all}")
set(unmarked "")
foreach(entry IN LISTS entries)
    string(FIND "${entry}" "msgid \"" start)
    string(FIND "${entry}" "\nmsgstr " end)
    if(start EQUAL -1 OR end EQUAL -1)
        continue()
    endif()
    math(EXPR length "${end} - ${start}")
    string(SUBSTRING "${entry}" ${start} ${length} msgid)
    string(REPLACE "\n" "" flat "${msgid}")
    if(NOT flat MATCHES "[^ -~]")
        continue()
    endif()
    string(FIND "${marked}" "\n${msgid}\nmsgstr " found)
    if(found EQUAL -1)
        string(APPEND unmarked "${entry}\n\n")
    endif()
endforeach()
if(unmarked)
    message(NOTICE "These texts are not marked with N_() and so are not in any catalog:\n\n${unmarked}")
    message(FATAL_ERROR "Unmarked texts in the sources, listed above")
endif()
