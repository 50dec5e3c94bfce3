# The rules both layer tests apply (core_layers_look_down.cmake, gui_layers_look_down.cmake):
# the caller sets `layers` (its folders, lowest first) and for each folder `below_FOLDER`
# (the folders it may include besides its own), and collects the faults in `faults`.

# A fault for every folder under `root` that no rule names: a new folder needs a rule
# of its own before its files pass.
function(find_unknown_folders root)
    file(GLOB folders LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
    foreach(folder IN LISTS folders)
        if(IS_DIRECTORY "${root}/${folder}" AND NOT folder IN_LIST layers)
            list(APPEND faults "${folder}/ is not a layer this test knows: give it a rule")
        endif()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The files under `root` that lie in a layer, into `out`; a file beside the folders is a
# fault.
function(layered_sources root out)
    file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
    set(layered "")
    foreach(source IN LISTS sources)
        string(REGEX MATCH "^[^/]*" layer "${source}")
        if(NOT source MATCHES "/")
            list(APPEND faults "${source} lies in no layer")
        elseif(layer IN_LIST layers)
            list(APPEND layered "${source}")
        endif()
    endforeach()
    set(${out} "${layered}" PARENT_SCOPE)
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

# A fault when `source`, in folder `layer`, includes `header` of folder `target` that
# `layer` may not reach.
function(check_reach source layer header target)
    if(target STREQUAL layer OR target IN_LIST below_${layer})
        return()
    endif()
    if(below_${layer})
        string(REPLACE ";" ", " reach "${below_${layer}}")
        set(reach "only ${reach} and ${layer}")
    else()
        set(reach "only ${layer}")
    endif()
    list(APPEND faults "${source} includes ${header}: ${layer} may include ${reach}")
    set(faults "${faults}" PARENT_SCOPE)
endfunction()
