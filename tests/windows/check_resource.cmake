cmake_minimum_required(VERSION 3.25)
# Compiles the Windows resource script with the MinGW resource compiler, reads the
# result back and checks its version block against the project's version.
#   cmake -DWINDRES=... -DRC=... -DOUT=... -DVERSION=a.b.c.d -P check_resource.cmake
execute_process(
    COMMAND ${WINDRES} --input ${RC} --output ${OUT}.res --output-format coff
    RESULT_VARIABLE compiled ERROR_VARIABLE errors)
if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "the resource script does not compile:\n${errors}")
endif()
execute_process(
    COMMAND ${WINDRES} --input ${OUT}.res --input-format coff --output ${OUT}.dump.rc
    RESULT_VARIABLE decompiled ERROR_VARIABLE errors)
if(NOT decompiled EQUAL 0)
    message(FATAL_ERROR "the compiled resources cannot be read back:\n${errors}")
endif()
file(READ ${OUT}.dump.rc dump)
string(REPLACE "." ", " fixed "${VERSION}")
foreach(expected
        "FILEVERSION ${fixed}"
        "PRODUCTVERSION ${fixed}"
        "BLOCK \"041604e4\""
        "VALUE \"FileVersion\", \"${VERSION}\""
        "VALUE \"ProductVersion\", \"${VERSION}\""
        "VALUE \"Translation\", 0x416, 1252"
        "ICON")
    string(TOLOWER "${dump}" lower_dump)
    string(TOLOWER "${expected}" lower_expected)
    string(FIND "${lower_dump}" "${lower_expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the compiled resources lack '${expected}':\n${dump}")
    endif()
endforeach()
message(STATUS "resource script compiles and carries version ${VERSION}, pt-BR, code page 1252")
