# Windows packages. The ZIP unpacks into one folder, quelvane-<version>-windows-x64,
# that runs from wherever it is put (a USB stick, a folder without administrator
# rights). The installer, in Brazilian Portuguese, puts the same files under Program
# Files, adds a Start-menu shortcut and an entry in the list of installed programs,
# and its uninstaller takes all of it away again. It is a 64-bit program, as the one it
# installs: NSIS's amd64 stubs, so that 64-bit Windows (and Wine's 64-bit loader) runs it.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME quelvane-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quelvane)
# The installer's page texts are written in cmake/NSIS.template.in, found through the
# module path; what it needs of the build comes through these.
set(CPACK_NSIS_PACKAGE_NAME Quelvane)
set(CPACK_NSIS_DISPLAY_NAME Quelvane)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/icon/quelvane.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/icon/quelvane.ico)
set(CPACK_NSIS_UNINSTALL_NAME Desinstalar)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/QuelvaneCPackOptions.cmake)
