# What the page owes for the parts of emscripten that its rules module links (libc from
# musl, dlmalloc, libc++, compiler-rt and emscripten's own runtime code): the entries of
# Debian's copyright file of its emscripten package that cover them, with their licences.
# Included by web/CMakeLists.txt; sets QUELVANE_WEB_NOTICES to HTML.
set(QUELVANE_EMSCRIPTEN_COPYRIGHT /usr/share/doc/emscripten/copyright
    CACHE FILEPATH "Debian's copyright file of the emscripten package")
file(READ ${QUELVANE_EMSCRIPTEN_COPYRIGHT} copyright)
execute_process(COMMAND dpkg-query -W -f=\${Version} emscripten
    OUTPUT_VARIABLE QUELVANE_EMSCRIPTEN_VERSION)

set(QUELVANE_WEB_NOTICES "")
# A paragraph's field lines and their continuation lines, which start with a space.
set(continued "([A-Za-z-]+:[^\n]*\n| [^\n]*\n)*")
foreach(start IN ITEMS "Files:\n \\*\n" "Files:\n system/lib/libc/musl/\\*\n"
        "License: Expat\n" "License: NCSA~Mozilla\n")
    string(REGEX MATCH "\n\n${start}${continued}" paragraph "${copyright}")
    if(NOT paragraph)
        message(FATAL_ERROR "${QUELVANE_EMSCRIPTEN_COPYRIGHT} has no paragraph '${start}'")
    endif()
    string(STRIP "${paragraph}" paragraph)
    string(REPLACE "&" "&amp;" paragraph "${paragraph}")
    string(REPLACE "<" "&lt;" paragraph "${paragraph}")
    string(REPLACE ">" "&gt;" paragraph "${paragraph}")
    string(APPEND QUELVANE_WEB_NOTICES "<pre>${paragraph}</pre>\n")
endforeach()
