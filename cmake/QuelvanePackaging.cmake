# The packages users install, made by CPack from the install rules of a Release build:
# on Linux the Debian package (`cpack -G DEB`: quelvane_<version>_<arch>.deb); on
# Windows a portable ZIP and an installer (`cpack -G ZIP`, `cpack -G NSIS`).

set(CPACK_PACKAGE_NAME ${QUELVANE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${QUELVANE_VENDOR})
set(CPACK_PACKAGE_CONTACT "${QUELVANE_VENDOR} <${QUELVANE_VENDOR_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "questionário de autoavaliação de interesses profissionais")
# Lines of the long description, each under 80 characters as Debian wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "O Quelvane ajuda o estudante que está escolhendo uma carreira a identificar"
    "suas áreas de interesse profissional. Entre 80 frases curtas, ele marca"
    "aquelas que chamam sua atenção; cada frase conta para uma de oito áreas,"
    "como artes, ciências exatas, saúde, comunicação e engenharia."
    ""
    "O resultado mostra as três áreas que mais despertam seu interesse, com as"
    "profissões ligadas a cada uma, e um conselho para quem se sente atraído por"
    "áreas muito diferentes. Nada é gravado: as respostas existem só enquanto o"
    "programa está aberto.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    include(QuelvaneWindowsPackaging)
    include(CPack)
    return()
endif()
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not seen by dpkg-shlibdeps: the toolkit's platform plugins, loaded at run time, and
# the face the design font is mapped to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")

include(CPack)
