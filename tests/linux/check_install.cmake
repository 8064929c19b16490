cmake_minimum_required(VERSION 3.25)
# Installs the build into a scratch prefix, checks that every file lands in its standard
# place, and runs the desktop's own validators and man(1) on what was installed.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(id ${APP_ID})
set(desktop share/applications/${id}.desktop)
set(metainfo share/metainfo/${id}.metainfo.xml)
set(manual share/man/man1/quelvane.1)
foreach(path bin/quelvane ${desktop} ${metainfo} ${manual})
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# Every hicolor size, each a PNG of the size its folder names.
foreach(size 16 24 32 48 64 128 256)
    set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${id}.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "no ${size}x${size} icon")
    endif()
    file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
    math(EXPR wanted "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" wanted ${wanted})
    string(LENGTH ${wanted} digits)
    math(EXPR pad "8 - ${digits}")
    string(REPEAT 0 ${pad} zeros)
    if(NOT header STREQUAL "${zeros}${wanted}${zeros}${wanted}")
        message(FATAL_ERROR "the ${size}x${size} icon is not ${size} by ${size} pixels")
    endif()
endforeach()

file(STRINGS ${PREFIX}/${desktop} entry)
foreach(line "Name=Quelvane" "Exec=quelvane" "Icon=${id}" "Categories=Education;"
        "StartupWMClass=Quelvane")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks '${line}'")
    endif()
endforeach()

# The validators must say nothing at all: no error, no warning, no hint.
function(expect_silence what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0 OR NOT out MATCHES "^((✔ )?Validation was successful\\.)?$")
        message(FATAL_ERROR "${what} (exit ${code}):\n${out}")
    endif()
endfunction()
expect_silence("desktop-file-validate finds fault with the desktop entry"
    desktop-file-validate ${PREFIX}/${desktop})
# The metadata names its developer as AppStream 1.0 does. Debian 12's AppStream 0.16
# predates that tag: its validator may call it unknown, and nothing else.
execute_process(COMMAND appstreamcli --version OUTPUT_VARIABLE appstream)
if(appstream MATCHES "version: 0\\.")
    execute_process(COMMAND appstreamcli validate --no-net --pedantic ${PREFIX}/${metainfo}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT code EQUAL 0 OR NOT out MATCHES
            "^I: ${id}:[0-9]+: unknown-tag developer\n\n✔ Validation was successful: infos: 1\n$")
        message(FATAL_ERROR "appstreamcli finds fault with the metadata (exit ${code}):\n${out}")
    endif()
else()
    expect_silence("appstreamcli finds fault with the metadata"
        appstreamcli validate --no-net --pedantic --explain ${PREFIX}/${metainfo})
endif()
# man -l formats the page as man(1) would, first with groff's warnings on (as lintian
# does), then as a reader sees it.
set(man_env ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80)
execute_process(COMMAND ${man_env} man --warnings -E UTF-8 -l -Tutf8 -Z ${PREFIX}/${manual}
    OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man finds fault with the manual page (exit ${code}):\n${warnings}")
endif()
execute_process(COMMAND ${man_env} man -E UTF-8 -l ${PREFIX}/${manual}
    OUTPUT_VARIABLE page ERROR_VARIABLE problems RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT page MATCHES "NOME.*quelvane - questionário.*não aceita opções")
    message(FATAL_ERROR "man -l does not show the manual page (exit ${code}):\n${page}${problems}")
endif()
message(STATUS "installed: program, desktop entry, metadata, icons, manual page")
