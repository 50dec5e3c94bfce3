# Fails when a file under src/core includes a layer of the core that it must not
# reach. The layers only look down: text <- model, print <- storage <- editing, reports
# <- exports, search, and screen above editing; editing and reports stay out of each
# other, print (the print stream, its pages and the printers) knows no data set. A folder may always
# include its own files. Every fault is listed, naming the file and the include.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layer_rules.cmake)

set(layers text model print storage editing screen reports exports search)
set(below_text "")
set(below_model text)
set(below_print text)
set(below_storage text model print)
set(below_editing text model print storage)
set(below_screen text model print storage editing)
set(below_reports text model print storage)
set(below_exports text model print storage editing reports)
set(below_search text model print storage editing reports)

set(faults "")
find_unknown_folders("${CORE}")
layered_sources("${CORE}" sources)
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]*" layer "${source}")
    file(STRINGS "${CORE}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
            set(quoted TRUE)
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
            set(quoted FALSE)
        else()
            list(APPEND faults "${source}: an include this test cannot read: ${line}")
            continue()
        endif()
        set(header "${CMAKE_MATCH_1}")
        string(REGEX MATCH "^[^/]*" target "${header}")
        if(header MATCHES "/" AND target IN_LIST layers)
            check_reach("${source}" ${layer} "${header}" ${target})
        elseif(quoted)
            # The core's own headers are named by their folder; anything else in
            # quotes is from outside the core or reaches out by a relative path.
            list(APPEND faults "${source} includes \"${header}\", which is in no layer of the core")
        endif()
    endforeach()
endforeach()

if(faults)
    string(REPLACE ";" "\n  " faults "${faults}")
    message(FATAL_ERROR "The core's layers must only look down:\n  ${faults}")
endif()
