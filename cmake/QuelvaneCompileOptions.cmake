# The compiler and linker options every target of ours shares: warnings, hardening,
# sanitizers.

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
