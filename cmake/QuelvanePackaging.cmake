# The Windows packages users install, made by CPack from the install rules of a Release
# build: a portable ZIP, an installer and an MSI (`cpack -G ZIP`, `-G NSIS`, `-G External`).
# The Debian package is debhelper's, from debian/.

set(CPACK_PACKAGE_NAME ${QUELVANE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${QUELVANE_VENDOR})
set(CPACK_PACKAGE_CONTACT "${QUELVANE_VENDOR} <${QUELVANE_VENDOR_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "questionário de autoavaliação de interesses profissionais")
set(CPACK_STRIP_FILES ON)
include(QuelvaneWindowsPackaging)
include(CPack)
