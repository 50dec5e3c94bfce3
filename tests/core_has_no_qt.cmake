# Fails when a file under src/core includes a Qt header.
file(GLOB_RECURSE sources "${CORE}/*.h" "${CORE}/*.cpp")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
    if(includes)
        message(FATAL_ERROR "${source} includes Qt: ${includes}")
    endif()
endforeach()
