# Fails when a file under src/gui includes a folder of the editor that it must not
# reach. The folders only look down: app (the prompter, the busy notice, help, the
# start-up dialogs, the workspace and the command host) <- editing (the project editor
# and its dialogs) <- presentation (layouts and customize dialogs); app <- reports <-
# exports; search above editing and reports; main (main(), the main window and the
# commands that need all of it) on top. Only main includes the main window. A folder
# may always include its own files, and any folder may include the core's headers.
#
# src/core and src/gui are both include roots, so a quoted include names one file only
# while no header of the editor shares its path with one of the core's: such a pair is
# a fault too, whether it is included yet or not. Every fault is listed, naming the file
# and the include.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layer_rules.cmake)

get_filename_component(src "${CORE}" DIRECTORY)

set(layers app editing presentation reports exports search main)
set(below_app "")
set(below_editing app)
set(below_presentation app editing)
set(below_reports app)
set(below_exports app reports)
set(below_search app editing reports)
set(below_main app editing presentation reports exports search)

set(faults "")
find_unknown_folders("${GUI}")

# A header of the editor at a path the core also has: "x/y.h" could be either.
file(GLOB_RECURSE headers RELATIVE "${GUI}" "${GUI}/*.h")
foreach(header IN LISTS headers)
    if(EXISTS "${CORE}/${header}")
        list(APPEND faults "${header} is a path of both src/gui and src/core: an include of it "
                           "could resolve to either")
    endif()
endforeach()

layered_sources("${GUI}" sources)
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]*" layer "${source}")
    file(STRINGS "${GUI}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<[^>]*>")
            continue()  # Qt and the standard library
        elseif(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
            list(APPEND faults "${source}: an include this test cannot read: ${line}")
            continue()
        endif()
        set(header "${CMAKE_MATCH_1}")
        if(EXISTS "${GUI}/${header}" AND NOT IS_DIRECTORY "${GUI}/${header}")
            string(REGEX MATCH "^[^/]*" target "${header}")
            if(NOT header MATCHES "/" OR NOT target IN_LIST layers)
                list(APPEND faults "${source} includes \"${header}\", which is in no layer")
            else()
                check_reach("${source}" ${layer} "${header}" ${target})
            endif()
        elseif(NOT EXISTS "${CORE}/${header}" AND
               NOT (header MATCHES "^platform/" AND EXISTS "${src}/${header}"))
            # The editor's headers and the core's are named from their roots, the
            # platform's by its folder; anything else in quotes reaches out by a
            # relative path or names no file.
            list(APPEND faults "${source} includes \"${header}\", which is a header of "
                               "neither the editor, the core nor the platform")
        endif()
    endforeach()
endforeach()

if(faults)
    string(REPLACE ";" "\n  " faults "${faults}")
    message(FATAL_ERROR "The editor's folders must only look down:\n  ${faults}")
endif()
