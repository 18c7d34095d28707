# Fails, naming every text and where it is used, when CATALOG has no translation for a text of
# TEMPLATE. A fuzzy entry counts as missing: the compiled catalog leaves it out.
execute_process(
    COMMAND ${MSGATTRIB} --no-fuzzy --output-file=- ${CATALOG}
    COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching --output-file=- - ${TEMPLATE}
    COMMAND ${MSGATTRIB} --untranslated --no-obsolete --no-wrap --output-file=-
    OUTPUT_VARIABLE untranslated
    RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Checking ${CATALOG} against ${TEMPLATE} failed: ${results}")
    endif()
endforeach()
# The entries after the header, which is always there, are the missing ones.
string(FIND "${untranslated}" "\n\n" header_end)
if(header_end EQUAL -1)
    return()
endif()
math(EXPR first "${header_end} + 2")
string(SUBSTRING "${untranslated}" ${first} -1 missing)
string(REGEX MATCHALL "\nmsgid " entries "\n${missing}")
list(LENGTH entries count)
message(NOTICE "${CATALOG} has no translation for:\n\n${missing}")
message(FATAL_ERROR "${count} text(s) of the program missing from ${CATALOG}, listed above")
