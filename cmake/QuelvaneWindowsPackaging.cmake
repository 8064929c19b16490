# Windows packages. The ZIP unpacks into one folder, quelvane-<version>-windows-x64,
# that runs from wherever it is put (a USB stick, a folder without administrator
# rights). The installer, in Brazilian Portuguese, puts the same files under Program
# Files, adds a Start-menu shortcut and an entry in the list of installed programs,
# and its uninstaller takes all of it away again. It is a 64-bit program, as the one it
# installs: NSIS's amd64 stubs, so that 64-bit Windows (and Wine's 64-bit loader) runs it.
# The MSI, for deployment tools, is the External generator's, made by windows/make_msi.cmake.
set(CPACK_GENERATOR ZIP NSIS External)
set(CPACK_PACKAGE_FILE_NAME ${QUELVANE_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
# The installer's page texts are written in windows/NSIS.template.in, found through the
# module path; what it needs of the build comes through these.
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/windows)
set(CPACK_NSIS_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_NSIS_DISPLAY_NAME ${PROJECT_NAME})
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/icon/quelvane.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/icon/quelvane.ico)
set(CPACK_NSIS_UNINSTALL_NAME Desinstalar)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_EXTERNAL_REQUESTED_VERSIONS 1.0)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/windows/make_msi.cmake)
# The product's one identity across versions: never change it.
set(CPACK_QUELVANE_MSI_UPGRADE_CODE 4F0C8E2A-6B1D-4C7E-9A35-2D8F1B6E0C94)
set(CPACK_QUELVANE_MSI_DOWNGRADE_MESSAGE
    "Uma versão mais nova do ${PROJECT_NAME} já está instalada. Desinstale-a antes de instalar esta.")
set(CPACK_QUELVANE_WXS_TEMPLATE ${PROJECT_SOURCE_DIR}/windows/quelvane.wxs.in)
# Both installers write here the value that deployment tools detect (Version, the same
# name in every build) and which of them installed the program (InstalledBy, MSI or
# NSIS). They share the folder and the shortcut, so each refuses while the other's copy
# is installed.
set(CPACK_QUELVANE_DETECTION_KEY "Software\\${PROJECT_NAME}")
set(CPACK_QUELVANE_MSI_COLLISION_MESSAGE
    "O ${PROJECT_NAME} já está instalado pelo instalador .exe. Desinstale-o antes de instalar o pacote MSI.")
set(CPACK_QUELVANE_NSIS_COLLISION_MESSAGE
    "O ${PROJECT_NAME} já está instalado por um pacote MSI. Desinstale-o antes de usar este instalador.")
set(CPACK_QUELVANE_ICON ${PROJECT_SOURCE_DIR}/app/icon/quelvane.ico)
find_program(CPACK_QUELVANE_WIXL wixl DOC "Builds MSI packages (Debian package wixl)" REQUIRED)
find_program(CPACK_QUELVANE_MSIBUILD msibuild DOC "Edits MSI packages (Debian package msitools)"
    REQUIRED)
find_program(CPACK_QUELVANE_MSIINFO msiinfo DOC "Reads MSI packages (Debian package msitools)"
    REQUIRED)
set(CPACK_QUELVANE_SIGN_TOOL ${QUELVANE_SIGN_TOOL})
set(CPACK_QUELVANE_SIGN_PKCS12 ${QUELVANE_SIGN_PKCS12})
set(CPACK_QUELVANE_SIGN_TIMESTAMP_URL ${QUELVANE_SIGN_TIMESTAMP_URL})

set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/windows/cpack_options.cmake)
