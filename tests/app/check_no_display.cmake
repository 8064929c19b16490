cmake_minimum_required(VERSION 3.25)
# Starts the program where no display can be reached, under an English and a neutral
# locale: it must say so in one Portuguese line and exit with code 1, without the
# toolkit's own lines and without aborting.
#   cmake -DPROGRAM=... -P check_no_display.cmake
set(expected "quelvane: não foi possível abrir a janela: o programa precisa de uma tela gráfica, e nenhuma foi encontrada.\n")
foreach(case "no DISPLAY;--unset=DISPLAY;LANG=C.UTF-8"
             "an unreachable DISPLAY;DISPLAY=:987;LANG=en_US.UTF-8")
    list(POP_FRONT case name)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                --unset=LC_ALL --unset=LANGUAGE ${case} ${PROGRAM}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    if(NOT code STREQUAL "1")
        message(FATAL_ERROR "with ${name} the program ended with '${code}', not exit code 1:\n${err}")
    endif()
    if(NOT err STREQUAL expected OR NOT out STREQUAL "")
        message(FATAL_ERROR "with ${name} the program printed\n${out}${err}instead of\n${expected}")
    endif()
endforeach()
message(STATUS "without a display: one Portuguese line, exit code 1")
