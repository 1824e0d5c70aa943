# Installs the build into a fresh temporary prefix and checks the tree: exactly the expected
# files, runnable programs, and metadata that names the installed files and the version.
# Run as: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DPREFIX=... -DVERSION=... -DBINDIR=... -DDATADIR=...
#               -DMANDIR=... -DICON_SIZES=16,22,... -P check_install.cmake
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(id app.pennaro.Pennaro)
set(expected
    ${BINDIR}/pennaro
    ${BINDIR}/pennaro-data
    ${DATADIR}/applications/${id}.desktop
    ${DATADIR}/metainfo/${id}.metainfo.xml
    ${DATADIR}/icons/hicolor/scalable/apps/${id}.svg
    ${MANDIR}/man1/pennaro.1.gz
    ${MANDIR}/man1/pennaro-data.1.gz)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
list(SORT expected)
file(GLOB_RECURSE found RELATIVE "${PREFIX}" LIST_DIRECTORIES false "${PREFIX}/*")
list(SORT found)
if(NOT found STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${found})
    set(extra ${found})
    list(REMOVE_ITEM extra ${expected})
    message(FATAL_ERROR "installed tree differs\n  missing: ${missing}\n  unexpected: ${extra}")
endif()

# Each PNG is as large as the folder it sits in says (the PNG header holds width and height).
foreach(size IN LISTS ICON_SIZES)
    file(READ "${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${id}.png" header
         LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 16 dims)
    string(SUBSTRING "${dims}" 0 8 wHex)
    string(SUBSTRING "${dims}" 8 8 hHex)
    math(EXPR w "0x${wHex}")
    math(EXPR h "0x${hHex}")
    if(NOT w EQUAL size OR NOT h EQUAL size)
        message(FATAL_ERROR "${size}x${size} icon is ${w}x${h}")
    endif()
endforeach()

# The installed programs run from the prefix and say the project's version.
foreach(program pennaro pennaro-data)
    execute_process(COMMAND "${PREFIX}/${BINDIR}/${program}" --version
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
    if(NOT result EQUAL 0 OR NOT output MATCHES "v${VERSION}\n$")
        message(FATAL_ERROR "${program} --version gave ${result}: '${output}' '${error}'")
    endif()
endforeach()

# The launcher starts the installed program and shows the installed icon; the software
# centre lists the current version and launches that same entry.
file(READ "${PREFIX}/${DATADIR}/applications/${id}.desktop" desktop)
if(NOT desktop MATCHES "\nExec=pennaro\n" OR NOT desktop MATCHES "\nIcon=${id}\n")
    message(FATAL_ERROR "desktop entry does not start pennaro with its icon:\n${desktop}")
endif()
file(READ "${PREFIX}/${DATADIR}/metainfo/${id}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
    message(FATAL_ERROR "metainfo has no release ${VERSION}")
endif()
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">${id}.desktop</launchable>")
    message(FATAL_ERROR "metainfo does not launch ${id}.desktop")
endif()
# Each screenshot the metadata names is kept in the repository, as large as it says.
string(REGEX MATCHALL "width=\"[0-9]+\" height=\"[0-9]+\">[^<]*/screenshots/[^<]+\\.png"
       shots "${metainfo}")
if(NOT shots)
    message(FATAL_ERROR "metainfo names no screenshots")
endif()
foreach(shot IN LISTS shots)
    string(REGEX MATCH "width=\"([0-9]+)\" height=\"([0-9]+)\">.*/screenshots/(.+)$" _ "${shot}")
    set(png "${SOURCE_DIR}/docs/screenshots/${CMAKE_MATCH_3}")
    set(w ${CMAKE_MATCH_1})
    set(h ${CMAKE_MATCH_2})
    if(NOT EXISTS "${png}")
        message(FATAL_ERROR "metainfo names ${CMAKE_MATCH_3}, not in docs/screenshots")
    endif()
    file(READ "${png}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 wHex)
    string(SUBSTRING "${header}" 40 8 hHex)
    math(EXPR pw "0x${wHex}")
    math(EXPR ph "0x${hHex}")
    if(NOT pw EQUAL w OR NOT ph EQUAL h)
        message(FATAL_ERROR "${png} is ${pw}x${ph}, the metainfo says ${w}x${h}")
    endif()
endforeach()

file(READ "${PREFIX}/${MANDIR}/man1/pennaro.1.gz" gz LIMIT 2 HEX)
if(NOT gz STREQUAL "1f8b")
    message(FATAL_ERROR "pennaro.1.gz is not gzip data")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed tree as expected: ${expected}")
