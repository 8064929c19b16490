# Settings every target of ours shares, and the one way tests are registered.

function(quelvane_configure_target target)
    if(MSVC)
        # The Portuguese texts are UTF-8 in the sources and must stay so in the binary.
        target_compile_options(${target} PRIVATE /utf-8 /W4 $<$<BOOL:${QUELVANE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
            $<$<BOOL:${QUELVANE_WERROR}>:-Werror>)
    endif()
    if(QUELVANE_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# quelvane_add_test(<name> GTEST|QTEST SOURCES <files...> [LIBRARIES <targets...>])
# GoogleTest cases are registered one by one; a Qt Test program is one CTest test
# run on the offscreen platform.
function(quelvane_add_test name kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name})
    target_sources(${name} PRIVATE ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    quelvane_configure_target(${name})
    if(kind STREQUAL "GTEST")
        find_package(GTest REQUIRED)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
        include(GoogleTest)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
    elseif(kind STREQUAL "QTEST")
        target_link_libraries(${name} PRIVATE Qt6::Test)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
    else()
        message(FATAL_ERROR "quelvane_add_test: unknown kind '${kind}'")
    endif()
endfunction()
