cmake_minimum_required(VERSION 3.25)
# Installs the build into a scratch prefix and checks that the program, its desktop
# entry and its icon land in their standard places.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path bin/quelvane share/applications/quelvane.desktop
        share/icons/hicolor/16x16/apps/quelvane.png)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/quelvane.desktop entry)
foreach(line "Name=Quelvane" "Exec=quelvane" "Icon=quelvane" "Categories=Education;")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks '${line}'")
    endif()
endforeach()
message(STATUS "installed the program, its desktop entry and its icon")
