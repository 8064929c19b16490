# Windows test programs run under Wine, inside a session of tests/windows/wine_session,
# and find the toolkit's and the compiler's libraries through WINEPATH.
set(dll_dirs)
foreach(dll IN ITEMS libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        message(FATAL_ERROR "the compiler does not know where ${dll} is")
    endif()
    get_filename_component(dir ${found} DIRECTORY)
    list(APPEND dll_dirs ${dir})
endforeach()
if(QUELVANE_BUILD_UI)
    list(APPEND dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
endif()
list(TRANSFORM dll_dirs PREPEND "Z:")
set(QUELVANE_WINEPATH "${dll_dirs}")
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine_run.in ${PROJECT_BINARY_DIR}/wine_run
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine_run)
