# The licences that the Windows packages and the site owe for what they ship besides
# Quelvane itself: the Qt libraries (LGPL-3.0), the third-party code in Qt's source, and
# whatever else comes from a Debian package (the compiler's runtime, the font).
#
# Run as a script, it writes the folder of notices for one platform:
#   cmake -DQT_SOURCE=... -DPLATFORM=windows|web -DNAME=... -DVERSION=... -DOUT=...
#         [-DFILES=<path;...>] [-DRELINK=<archive name>] [-DHTML=<page>] -P QuelvaneNotices.cmake
# QT_SOURCE is the unpacked Debian source package that the toolkit was built from; FILES
# are further shipped files whose Debian packages' copyright files go in too. HTML names
# a page to write with all of the folder's texts, for the site.
cmake_policy(VERSION 3.25)

# The Debian package that holds a file, its version and its copyright file.
function(quelvane_debian_package file package_out version_out copyright_out)
    get_filename_component(real "${file}" REALPATH)
    foreach(candidate IN ITEMS "${real}" "${file}")
        execute_process(COMMAND dpkg-query --search "${candidate}"
            OUTPUT_VARIABLE owner RESULT_VARIABLE code ERROR_QUIET)
        if(code EQUAL 0)
            break()
        endif()
    endforeach()
    if(NOT code EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)")
        message(FATAL_ERROR "no Debian package holds ${file}, so its licence is unknown")
    endif()
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND dpkg-query --show "--showformat=\${Version}" ${package}
        OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "${package}, which holds ${file}, has no ${copyright}")
    endif()
    set(${package_out} ${package} PARENT_SCOPE)
    set(${version_out} ${version} PARENT_SCOPE)
    set(${copyright_out} ${copyright} PARENT_SCOPE)
endfunction()

# A Debian package's copyright file into OUT_DIR as <package>.txt, with the common
# licences that it points to (/usr/share/common-licenses/...) as <licence>.txt.
function(quelvane_copy_debian_copyright copyright package out_dir)
    configure_file(${copyright} ${out_dir}/${package}.txt COPYONLY)
    file(STRINGS ${copyright} lines REGEX "/usr/share/common-licenses/")
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+.-]*[A-Za-z0-9+]" referenced
        "${lines}")
    list(REMOVE_DUPLICATES referenced)
    foreach(licence IN LISTS referenced)
        if(EXISTS ${licence})
            get_filename_component(real ${licence} REALPATH)
            get_filename_component(name ${real} NAME)
            configure_file(${real} ${out_dir}/${name}.txt COPYONLY)
        endif()
    endforeach()
endfunction()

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
    set(ours ${platform})
    if(platform STREQUAL "web")
        set(ours wasm)
    endif()
    file(GLOB_RECURSE attributions RELATIVE ${source} ${source}/src/qt_attribution.json)
    list(SORT attributions)
    set(notices "")
    foreach(attribution IN LISTS attributions)
        if(attribution MATCHES "^src/(plugins/platforms|3rdparty)/([^/]+)/"
                AND CMAKE_MATCH_2 IN_LIST platform_dirs AND NOT CMAKE_MATCH_2 STREQUAL ours)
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

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    # Included: the build writes the folder into OUT_DIR, from the toolkit's source.
    #   quelvane_add_notices(<windows|web> <out dir> [RELINK <archive name>] [HTML <page>]
    #                        [FILES <file>...])
    set(QUELVANE_QT_SOURCE_DIR "" CACHE PATH
        "The Debian qt6-base source that the toolkit was built from: the packages' licences")
    function(quelvane_add_notices platform out_dir)
        cmake_parse_arguments(PARSE_ARGV 2 arg "" "RELINK;HTML" FILES)
        if(NOT EXISTS "${QUELVANE_QT_SOURCE_DIR}/debian/changelog")
            message(FATAL_ERROR "QUELVANE_QT_SOURCE_DIR names no Debian qt6-base source: "
                "'${QUELVANE_QT_SOURCE_DIR}'. The toolkit scripts keep it in their cache "
                "folder (scripts/lib/toolkit.sh, SOURCE).")
        endif()
        add_custom_command(OUTPUT ${out_dir}/LEIA-ME.txt ${arg_HTML}
            COMMAND ${CMAKE_COMMAND} -DQT_SOURCE=${QUELVANE_QT_SOURCE_DIR} -DPLATFORM=${platform}
                    -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION} -DOUT=${out_dir}
                    "-DFILES=${arg_FILES}" "-DRELINK=${arg_RELINK}" "-DHTML=${arg_HTML}"
                    -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
            DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_FILE} ${QUELVANE_QT_SOURCE_DIR}/debian/changelog
            VERBATIM)
        add_custom_target(notices ALL DEPENDS ${out_dir}/LEIA-ME.txt)
    endfunction()
    return()
endif()

foreach(licence IN ITEMS LGPL-3.0-only GPL-3.0-only)
    if(NOT EXISTS ${QT_SOURCE}/LICENSES/${licence}.txt)
        message(FATAL_ERROR "${QT_SOURCE} is not a Qt source with its LICENSES folder")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
configure_file(${QT_SOURCE}/LICENSES/LGPL-3.0-only.txt ${OUT}/Qt-LGPL-3.0.txt COPYONLY)
configure_file(${QT_SOURCE}/LICENSES/GPL-3.0-only.txt ${OUT}/GPL-3.0.txt COPYONLY)
quelvane_qt_third_party_notices(${QT_SOURCE} ${PLATFORM} third_party)
file(WRITE ${OUT}/Qt-terceiros.txt
    "Avisos do código de terceiros na fonte do Qt Core, do Qt Gui e do Qt Widgets,\n"
    "tirados dos arquivos qt_attribution.json dessa fonte. Nem todo esse código entra\n"
    "nesta compilação; os avisos estão todos aqui.\n\n${third_party}")

set(others "")
foreach(file IN LISTS FILES)
    quelvane_debian_package(${file} package version copyright)
    get_filename_component(name ${file} NAME)
    quelvane_copy_debian_copyright(${copyright} ${package} ${OUT})
    string(APPEND others "    ${name}: pacote Debian ${package} ${version}, em ${package}.txt\n")
endforeach()

quelvane_source_version(${QT_SOURCE} qt_source)
string(REPLACE " " "=" qt_source_request "${qt_source}")
string(REPLACE " " "/" qt_source_path "${qt_source}")
set(text "Licenças do ${NAME} ${VERSION}\n\n")
string(APPEND text
    "O ${NAME} usa o Qt (Qt Core, Qt Gui e Qt Widgets), da The Qt Company e de outros\n"
    "autores, sob a GNU Lesser General Public License, versão 3 (Qt-LGPL-3.0.txt), que\n"
    "completa a GNU General Public License, versão 3 (GPL-3.0.txt).\n\n"
    "O Qt foi compilado da fonte do pacote Debian ${qt_source}, com as correções\n"
    "do Debian. Essa fonte se obtém num sistema Debian com\n"
    "    apt-get source ${qt_source_request}\n"
    "ou em https://snapshot.debian.org/package/${qt_source_path}/\n\n")
if(PLATFORM STREQUAL "windows")
    string(APPEND text
        "As bibliotecas do Qt são os arquivos Qt6*.dll e os das pastas platforms e styles;\n"
        "podem ser trocadas por outra compilação do Qt 6.4 com as mesmas opções.\n"
        "Bibliotecas.txt diz de onde vem e sob que licença está cada biblioteca.\n\n")
else()
    string(APPEND text
        "Na web, o programa é ligado ao Qt num arquivo só (quelvane.wasm). Para ligá-lo a um\n"
        "Qt modificado, os arquivos-objeto do programa e o comando que os liga estão em\n"
        "${RELINK}, no próprio site, ao lado do programa.\n\n")
endif()
string(APPEND text
    "Qt-terceiros.txt traz os avisos do código de terceiros que a fonte do Qt inclui.\n")
if(others)
    string(APPEND text "\nOutros arquivos que acompanham o programa, com os seus avisos:\n${others}")
endif()
file(WRITE ${OUT}/LEIA-ME.txt "${text}")

if(HTML)
    # One page, as a server may send plain text files without their encoding.
    string(CONCAT page "<!doctype html>\n<html lang=\"pt-BR\">\n<head>\n  <meta charset=\"utf-8\">\n"
        "  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "  <meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">\n  <title>Licenças do ${NAME}</title>\n"
        "  <style>body { font: 15px/1.5 system-ui, sans-serif; margin: 1em; } "
        "pre { white-space: pre-wrap; font-size: 13px; }</style>\n</head>\n<body>\n"
        "<h1>Licenças do ${NAME}</h1>\n<p><a href=\"./\">Voltar ao ${NAME}</a> · "
        "<a href=\"${RELINK}\">${RELINK}</a></p>\n")
    set(first LEIA-ME.txt Qt-LGPL-3.0.txt GPL-3.0.txt Qt-terceiros.txt)
    file(GLOB texts RELATIVE ${OUT} ${OUT}/*.txt)
    list(REMOVE_ITEM texts ${first})
    list(SORT texts)
    foreach(name IN ITEMS ${first} ${texts})
        file(READ ${OUT}/${name} text)
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE ">" "&gt;" text "${text}")
        string(APPEND page "<h2 id=\"${name}\">${name}</h2>\n<pre>${text}</pre>\n")
    endforeach()
    file(WRITE ${HTML} "${page}</body>\n</html>\n")
endif()
