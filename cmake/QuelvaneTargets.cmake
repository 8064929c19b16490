# Settings every target of ours shares, and the one way tests are registered.

# Debian's hardening flags, as its own packages get them: what dpkg-buildflags adds
# with every hardening feature on over what it gives with all of them off, so that
# they follow the distribution. Sanitized builds bring their own instrumentation.
set(QUELVANE_HARDENING_COMPILE_OPTIONS)
set(QUELVANE_HARDENING_LINK_OPTIONS)
find_program(QUELVANE_DPKG_BUILDFLAGS dpkg-buildflags
    DOC "Debian's build flags (package dpkg-dev); without it, no hardening flags")
if(QUELVANE_DPKG_BUILDFLAGS AND NOT QUELVANE_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
    function(quelvane_hardening_flags kind out)
        foreach(features IN ITEMS +all -all)
            execute_process(COMMAND ${CMAKE_COMMAND} -E env
                    DEB_BUILD_MAINT_OPTIONS=hardening=${features}
                    ${QUELVANE_DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
            separate_arguments(flags${features} UNIX_COMMAND "${flags}")
        endforeach()
        list(REMOVE_ITEM flags+all ${flags-all})
        set(${out} ${flags+all} PARENT_SCOPE)
    endfunction()
    quelvane_hardening_flags(CPPFLAGS cppflags)
    quelvane_hardening_flags(CXXFLAGS cxxflags)
    quelvane_hardening_flags(LDFLAGS ldflags)
    set(QUELVANE_HARDENING_COMPILE_OPTIONS ${cppflags} ${cxxflags})
    set(QUELVANE_HARDENING_LINK_OPTIONS ${ldflags})
    message(STATUS "Hardening flags from dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")
endif()

function(quelvane_configure_target target)
    if(MSVC)
        # The Portuguese texts are UTF-8 in the sources and must stay so in the binary.
        target_compile_options(${target} PRIVATE /utf-8 /W4 $<$<BOOL:${QUELVANE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
            $<$<BOOL:${QUELVANE_WERROR}>:-Werror>)
    endif()
    target_compile_options(${target} PRIVATE ${QUELVANE_HARDENING_COMPILE_OPTIONS})
    target_link_options(${target} PRIVATE ${QUELVANE_HARDENING_LINK_OPTIONS})
    if(MINGW)
        # Address-space layout randomisation (64-bit) and no execution of data pages.
        target_link_options(${target} PRIVATE
            LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
    endif()
    if(QUELVANE_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# Widget tests draw off screen on Linux, and in real windows on Windows, where the
# platform plug-in is the one users get.
if(WIN32)
    set(QUELVANE_TEST_PLATFORM windows)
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

# quelvane_windows_library_dirs(<out>): where a Windows program of ours finds the
# libraries it loads besides the system's: the compiler's runtime and, with the windows,
# the toolkit's.
function(quelvane_windows_library_dirs out)
    set(dirs)
    foreach(dll IN ITEMS libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${found}")
            message(FATAL_ERROR "the compiler does not know where ${dll} is")
        endif()
        get_filename_component(dir ${found} DIRECTORY)
        list(APPEND dirs ${dir})
    endforeach()
    if(QUELVANE_BUILD_UI)
        list(APPEND dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
    endif()
    set(${out} ${dirs} PARENT_SCOPE)
endfunction()
