# Install-time writing of the licences that the Windows packages owe for what they ship
# besides Quelvane itself: the Qt libraries (LGPL-3.0), the third-party code in Qt's
# source.
#   cmake -DQT_SOURCE=<unpacked Debian qt6-base source> -DNAME=... -DVERSION=... -DOUT=<folder>
#         -P notices.cmake
# windows/install_libraries.cmake then adds Bibliotecas.txt, which library is whose.
cmake_policy(VERSION 3.25)
# The Debian version of an unpacked source package, from the top of its changelog.
function(quelvane_source_version source out)
    file(STRINGS ${source}/debian/changelog top LIMIT_COUNT 1)
    if(NOT top MATCHES "^([^ ]+) \\(([^)]+)\\)")
        message(FATAL_ERROR "${source}/debian/changelog does not start with a version")
    endif()
    set(${out} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# One attribution of a qt_attribution.json file as a notice: what it is, where Qt uses
# it, its copyright lines and its licence texts.
function(attribution_notice json dir out)
    set(notice "================================================================================\n")
    string(JSON name ERROR_VARIABLE missing GET "${json}" Name)
    string(JSON version ERROR_VARIABLE missing GET "${json}" Version)
    if(missing)
        set(version "")
    endif()
    string(APPEND notice "${name} ${version}\n")
    set(fields QtUsage Homepage License)
    set(labels "Uso no Qt" "Página" "Licença")
    foreach(field label IN ZIP_LISTS fields labels)
        string(JSON value ERROR_VARIABLE missing GET "${json}" ${field})
        if(NOT missing)
            string(APPEND notice "${label}: ${value}\n")
        endif()
    endforeach()
    string(JSON copyright ERROR_VARIABLE missing GET "${json}" Copyright)
    if(NOT missing)
        string(APPEND notice "\n${copyright}\n")
    endif()
    set(licence_files)
    string(JSON one ERROR_VARIABLE missing GET "${json}" LicenseFile)
    if(NOT missing)
        list(APPEND licence_files "${one}")
    endif()
    string(JSON count ERROR_VARIABLE missing LENGTH "${json}" LicenseFiles)
    if(NOT missing AND count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(index RANGE ${last})
            string(JSON one GET "${json}" LicenseFiles ${index})
            list(APPEND licence_files "${one}")
        endforeach()
    endif()
    foreach(licence IN LISTS licence_files)
        file(READ ${dir}/${licence} text)
        string(APPEND notice "\n${text}\n")
    endforeach()
    set(${out} "${notice}" PARENT_SCOPE)
endfunction()

# Every attribution of the code in the source of the three modules that ship (Core, Gui,
# Widgets), leaving out the build's own scripts and tools, the tests, and what belongs
# to another platform's plug-in or 3rdparty folder.
function(quelvane_qt_third_party_notices source platform out)
    set(platform_dirs android cocoa wasm xcb)
    file(GLOB_RECURSE attributions RELATIVE ${source} ${source}/src/qt_attribution.json)
    list(SORT attributions)
    set(notices "")
    foreach(attribution IN LISTS attributions)
        if(attribution MATCHES "^src/(plugins/platforms|3rdparty)/([^/]+)/"
                AND CMAKE_MATCH_2 IN_LIST platform_dirs AND NOT CMAKE_MATCH_2 STREQUAL platform)
            continue()
        endif()
        get_filename_component(dir ${source}/${attribution} DIRECTORY)
        file(READ ${source}/${attribution} json)
        # An object, or an array of them. Taken by index: a list would split the texts'
        # semicolons.
        string(JSON type TYPE "${json}")
        set(count 1)
        if(type STREQUAL "ARRAY")
            string(JSON count LENGTH "${json}")
        endif()
        math(EXPR last "${count} - 1")
        foreach(index RANGE ${last})
            set(entry "${json}")
            if(type STREQUAL "ARRAY")
                string(JSON entry GET "${json}" ${index})
            endif()
            string(JSON module ERROR_VARIABLE missing GET "${entry}" QDocModule)
            if(module MATCHES "^qt(core|gui|widgets)$")
                attribution_notice("${entry}" ${dir} notice)
                string(APPEND notices "${notice}\n")
            endif()
        endforeach()
    endforeach()
    set(${out} "${notices}" PARENT_SCOPE)
endfunction()

foreach(licence IN ITEMS LGPL-3.0-only GPL-3.0-only)
    if(NOT EXISTS ${QT_SOURCE}/LICENSES/${licence}.txt)
        message(FATAL_ERROR "${QT_SOURCE} is not a Qt source with its LICENSES folder")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
configure_file(${QT_SOURCE}/LICENSES/LGPL-3.0-only.txt ${OUT}/Qt-LGPL-3.0.txt COPYONLY)
configure_file(${QT_SOURCE}/LICENSES/GPL-3.0-only.txt ${OUT}/GPL-3.0.txt COPYONLY)
quelvane_qt_third_party_notices(${QT_SOURCE} windows third_party)
file(WRITE ${OUT}/Qt-terceiros.txt
    "Avisos do código de terceiros na fonte do Qt Core, do Qt Gui e do Qt Widgets,\n"
    "tirados dos arquivos qt_attribution.json dessa fonte. Nem todo esse código entra\n"
    "nesta compilação; os avisos estão todos aqui.\n\n${third_party}")

quelvane_source_version(${QT_SOURCE} qt_source)
string(REPLACE " " "=" qt_source_request "${qt_source}")
string(REPLACE " " "/" qt_source_path "${qt_source}")
string(REGEX MATCH "^[^ ]+ ([0-9]+\\.[0-9]+)" qt_series "${qt_source}")
set(qt_series "${CMAKE_MATCH_1}")
set(text "Licenças do ${NAME} ${VERSION}\n\n")
string(APPEND text
    "O ${NAME} usa o Qt (Qt Core, Qt Gui e Qt Widgets), da The Qt Company e de outros\n"
    "autores, sob a GNU Lesser General Public License, versão 3 (Qt-LGPL-3.0.txt), que\n"
    "completa a GNU General Public License, versão 3 (GPL-3.0.txt).\n\n"
    "O Qt foi compilado da fonte do pacote Debian ${qt_source}, com as correções\n"
    "do Debian. Essa fonte se obtém num sistema Debian com\n"
    "    apt-get source ${qt_source_request}\n"
    "ou em https://snapshot.debian.org/package/${qt_source_path}/\n\n")
string(APPEND text
    "As bibliotecas do Qt são os arquivos Qt6*.dll e os das pastas platforms e styles;\n"
    "podem ser trocadas por outra compilação do Qt ${qt_series} com as mesmas opções.\n"
    "Bibliotecas.txt diz de onde vem e sob que licença está cada biblioteca.\n\n")
string(APPEND text
    "Qt-terceiros.txt traz os avisos do código de terceiros que a fonte do Qt inclui.\n")
file(WRITE ${OUT}/LEIA-ME.txt "${text}")

