# Windows test programs run under Wine, inside a session of windows/wine/wine_session,
# and find the toolkit's and the compiler's libraries through WINEPATH.
include(QuelvaneWindowsLibraries)
quelvane_windows_library_dirs(dll_dirs)
list(TRANSFORM dll_dirs PREPEND "Z:")
set(QUELVANE_WINEPATH "${dll_dirs}")
configure_file(${PROJECT_SOURCE_DIR}/windows/wine/wine_run.in ${PROJECT_BINARY_DIR}/wine_run
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine_run)

# The display scales, besides 100 %, that the Windows tests run at (pixels per inch).
set(QUELVANE_SCALED_DPIS 144 192)
