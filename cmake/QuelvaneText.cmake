# Text helpers for build settings that end up in C++ string literals.

# Number of characters (not bytes) of a UTF-8 text.
function(quelvane_character_count text out)
    string(HEX "${text}" hex)
    string(REGEX MATCHALL ".." bytes "${hex}")
    set(count 0)
    foreach(byte IN LISTS bytes)
        if(NOT byte MATCHES "^[89ab]") # continuation bytes start no character
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
    set(${out} ${count} PARENT_SCOPE)
endfunction()

# The marquee shows at most `limit` characters of a text; say so when a setting is longer.
function(quelvane_warn_if_partly_seen variable limit)
    quelvane_character_count("${${variable}}" count)
    if(count GREATER limit)
        message(WARNING "${variable} has ${count} characters; only its first ${limit} are ever shown.")
    endif()
endfunction()

function(quelvane_c_string_escape text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
