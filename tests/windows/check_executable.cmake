cmake_minimum_required(VERSION 3.25)
# Reads the Windows executable back: its PE header (GUI subsystem, address-space
# randomisation, no-execute data) with objdump, and its resources (the version block in
# Portuguese (Brazil), with the project's name, version and vendor; the icon) with wrestool.
#   cmake -DPROGRAM=... -DOBJDUMP=... -DWRESTOOL=... -DICON=... -DOUT=...
#         -DNAME=... -DVERSION=a.b.c.d -DVENDOR=... -P check_executable.cmake
set(failures 0)
macro(fail message)
    message(SEND_ERROR "${message}")
    math(EXPR failures "${failures} + 1")
endmacro()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE header RESULT_VARIABLE read)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
if(NOT header MATCHES "Subsystem[ \t]+0+2[ \t]+\\(Windows GUI\\)")
    fail("not a GUI-subsystem program: a console window would open with it")
endif()
string(REGEX MATCH "DllCharacteristics[^\n]*\n([ \t]+[A-Z_]+\n)*" characteristics "${header}")
foreach(flag HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
    if(NOT characteristics MATCHES "${flag}")
        fail("the PE header lacks ${flag}:\n${characteristics}")
    endif()
endforeach()

# Every resource in the executable: its type, name and language.
execute_process(COMMAND ${WRESTOOL} --list ${PROGRAM} OUTPUT_VARIABLE listing RESULT_VARIABLE read)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "${WRESTOOL} cannot read the resources of ${PROGRAM}")
endif()
foreach(resource "--type=16 --name=1 --language=1046" "--type=14 --name='MAINICON' --language=1046")
    string(FIND "${listing}" "${resource}" at)
    if(at EQUAL -1)
        fail("no resource ${resource}, only:\n${listing}")
    endif()
endforeach()

# The version block, as Windows' file properties read it: UTF-16 keys and values.
function(utf16_hex text out)
    string(HEX "${text}" hex)
    string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()
execute_process(COMMAND ${WRESTOOL} --extract --raw --type=16 --output=${OUT}-version.bin ${PROGRAM}
    RESULT_VARIABLE extracted)
file(READ ${OUT}-version.bin version HEX)
# The fixed part: its signature and its structure's version, then the file and product
# versions, each as two little-endian 32-bit words, most significant first.
function(little_endian_word high low out)
    set(hex "")
    foreach(byte "${low} % 256" "${low} / 256" "${high} % 256" "${high} / 256")
        math(EXPR byte "${byte} + 256" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${byte}" 3 2 byte)
        string(APPEND hex "${byte}")
    endforeach()
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
list(GET parts 3 tweak)
little_endian_word(${major} ${minor} most)
little_endian_word(${patch} ${tweak} least)
if(NOT version MATCHES "bd04effe00000100${most}${least}${most}${least}")
    fail("the fixed version information is not version ${VERSION}")
endif()
utf16_hex("041604E4" hex)
if(NOT version MATCHES "${hex}")
    fail("the version block has no strings for Portuguese (Brazil), Windows-1252")
endif()
# A key is followed by its terminating zero, padding to a 32-bit boundary, its value.
foreach(pair "FileVersion=${VERSION}" "ProductVersion=${VERSION}" "ProductName=${NAME}"
        "FileDescription=${NAME}" "CompanyName=${VENDOR}" "OriginalFilename=quelvane.exe")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 value)
    utf16_hex("${key}" key_hex)
    utf16_hex("${value}" value_hex)
    if(NOT version MATCHES "${key_hex}0000(0000)?${value_hex}")
        fail("the version block lacks ${key} \"${value}\"")
    endif()
endforeach()
utf16_hex("Translation" hex)
# "Translation", its padding, then language 0x0416 and code page 1252 (0x04e4).
if(NOT version MATCHES "${hex}0000(0000)?1604e404")
    fail("the version block's translation is not 0x0416 with code page 1252")
endif()

# The icon: the designed file holds one image, right after its 6-byte header and its
# one 16-byte entry; the executable must carry that image unchanged.
file(READ ${ICON} designed HEX)
string(SUBSTRING "${designed}" 8 4 count)
string(SUBSTRING "${designed}" 44 -1 designed_image)
execute_process(COMMAND ${WRESTOOL} --extract --raw --type=icon --output=${OUT}-icon.bin ${PROGRAM}
    RESULT_VARIABLE extracted)
if(EXISTS ${OUT}-icon.bin)
    file(READ ${OUT}-icon.bin carried HEX)
endif()
if(NOT count STREQUAL "0100" OR NOT extracted EQUAL 0 OR NOT carried STREQUAL designed_image)
    fail("the executable's icon is not the image of ${ICON}")
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} check(s) failed")
endif()
message(STATUS "GUI subsystem, ASLR and DEP on, version ${VERSION} in pt-BR, the designed icon")
