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

# A date written YYYY-MM-DD, as a Debian changelog's trailer wants it (RFC 2822), at noon UTC.
function(quelvane_rfc2822_date date out)
    if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "'${date}' is not a date written YYYY-MM-DD")
    endif()
    set(year ${CMAKE_MATCH_1})
    set(day_text ${CMAKE_MATCH_3})
    math(EXPR month "1${CMAKE_MATCH_2} - 100")
    math(EXPR day "1${CMAKE_MATCH_3} - 100")
    # The day of the week by Sakamoto's method, 0 for Sunday.
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${index} month_name)
    set(${out} "${weekday_name}, ${day_text} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()
