# The Windows layout, one folder that runs as it is: the program, beside it the
# toolkit's libraries and the compiler's runtime, and the plug-ins it loads in the
# sub-folders where the toolkit looks for them. Which libraries go in is read from what
# the program and its plug-ins import (PE imports, read with objdump), so no list of
# files can go stale.
install(TARGETS quelvane RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)
# The licences of what ships beside the program; the install step adds which library is
# whose.
set(notices licencas)
include(QuelvaneNotices)
quelvane_add_notices(windows ${CMAKE_CURRENT_BINARY_DIR}/${notices})
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${notices} DESTINATION .)

# Where the imports are found: the toolkit's and the compiler's folders, and, for a
# cross build, Wine's copies of the system's own libraries, which are then left out.
quelvane_windows_library_dirs(library_dirs)
set(system_dir "")
if(CMAKE_CROSSCOMPILING)
    find_path(QUELVANE_WINE_SYSTEM_DIR kernel32.dll
        PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
        DOC "Wine's Windows system libraries, to tell the system's imports from ours")
    set(system_dir ${QUELVANE_WINE_SYSTEM_DIR})
endif()
install(CODE "
    set(QUELVANE_LIBRARY_DIRS \"${library_dirs}\")
    set(QUELVANE_SYSTEM_DIR \"${system_dir}\")
    set(QUELVANE_OBJDUMP \"${CMAKE_OBJDUMP}\")
    set(QUELVANE_STRIP \"${CMAKE_STRIP}\")
    set(QUELVANE_QT_PREFIX \"${QT6_INSTALL_PREFIX}\")
    set(QUELVANE_QT_VERSION \"${Qt6_VERSION}\")
    set(QUELVANE_NOTICES ${notices})
    set(QUELVANE_NOTICES_MODULE \"${CMAKE_CURRENT_LIST_DIR}/QuelvaneNotices.cmake\")
    set(QUELVANE_IMPORTERS quelvane.exe platforms/qwindows.dll styles/qwindowsvistastyle.dll)"
    ALL_COMPONENTS)
install(SCRIPT ${PROJECT_SOURCE_DIR}/windows/install_libraries.cmake ALL_COMPONENTS)

# Signed once stripped, or stripping would break the signatures: every program and
# library shipped, as locked-down PCs (Application Control, AppLocker's DLL rules) check
# each file that they load.
install(CODE "
    file(GLOB_RECURSE shipped \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(file IN LISTS shipped)
        execute_process(COMMAND bash \"${QUELVANE_SIGN_TOOL}\" \"\${file}\"
            \"${PROJECT_NAME}\" \"${PROJECT_HOMEPAGE_URL}\"
            \"${QUELVANE_SIGN_PKCS12}\" \"${QUELVANE_SIGN_TIMESTAMP_URL}\"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()"
    ALL_COMPONENTS)
