# With generators other than Ninja, Qt 6.4 runs cmake_automoc_parser on every build, and its
# rewritten list made a build with nothing changed compile every QML file again. The parser is
# replaced by a wrapper that leaves the list alone unless it, or a file it names, changed.
get_target_property(PNO_AUTOMOC_PARSER Qt6::cmake_automoc_parser LOCATION)
set(pno_keeper ${PROJECT_BINARY_DIR}/cmake/automoc_list_keeper.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/automoc_list_keeper.sh.in ${pno_keeper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
get_target_property(pno_configs Qt6::cmake_automoc_parser IMPORTED_CONFIGURATIONS)
set_target_properties(Qt6::cmake_automoc_parser PROPERTIES IMPORTED_LOCATION ${pno_keeper})
foreach(config IN LISTS pno_configs)
    set_target_properties(Qt6::cmake_automoc_parser PROPERTIES
        IMPORTED_LOCATION_${config} ${pno_keeper})
endforeach()
