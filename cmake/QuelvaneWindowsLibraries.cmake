# quelvane_windows_library_dirs(<out>): where a Windows program of ours finds the
# libraries it loads besides the system's: the compiler's runtime and, with the windows,
# the toolkit's.
function(quelvane_windows_library_dirs out)
    set(dirs)
    foreach(dll IN ITEMS libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${found}")
            message(FATAL_ERROR "the compiler does not know where ${dll} is")
        endif()
        get_filename_component(dir ${found} DIRECTORY)
        list(APPEND dirs ${dir})
    endforeach()
    if(QUELVANE_BUILD_UI)
        list(APPEND dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
    endif()
    set(${out} ${dirs} PARENT_SCOPE)
endfunction()
