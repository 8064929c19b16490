# The one way tests are registered, and where and how long widget tests run.

# Widget tests draw off screen on Linux, and in real windows on Windows, where the
# platform plug-in is the one users get, started as the program starts it.
if(WIN32)
    set(QUELVANE_TEST_PLATFORM ${QUELVANE_WINDOWS_PLATFORM})
else()
    set(QUELVANE_TEST_PLATFORM offscreen)
endif()

# Real windows under an emulator (Wine) open and close far more slowly than off-screen
# ones.
if(CMAKE_CROSSCOMPILING)
    set(QUELVANE_WIDGET_TEST_TIMEOUT 300)
else()
    set(QUELVANE_WIDGET_TEST_TIMEOUT 120)
endif()

# quelvane_uses_desktop(<test>...): under Wine the tests' windows share one desktop, where
# a window that one test activates takes the activation and focus from another's; such
# tests run one at a time. Off screen and on Xvfb displays of their own they do not meet.
function(quelvane_uses_desktop)
    if(CMAKE_CROSSCOMPILING)
        set_property(TEST ${ARGN} APPEND PROPERTY RESOURCE_LOCK desktop)
    endif()
endfunction()

# quelvane_add_test(<name> GTEST|QTEST SOURCES <files...> [LIBRARIES <targets...>])
# GoogleTest cases are registered one by one; a Qt Test program is one CTest test
# run on the test platform.
function(quelvane_add_test name kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name})
    target_sources(${name} PRIVATE ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    quelvane_configure_target(${name})
    if(kind STREQUAL "GTEST")
        if(NOT TARGET GTest::gtest_main)
            find_package(GTest REQUIRED)
        endif()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
        include(GoogleTest)
        # Listing the cases under an emulator may take a while on a loaded machine.
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    elseif(kind STREQUAL "QTEST")
        target_link_libraries(${name} PRIVATE Qt6::Test)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${QUELVANE_TEST_PLATFORM}"
            TIMEOUT ${QUELVANE_WIDGET_TEST_TIMEOUT})
        quelvane_uses_desktop(${name})
    else()
        message(FATAL_ERROR "quelvane_add_test: unknown kind '${kind}'")
    endif()
endfunction()
