# shellcheck shell=bash disable=SC2034 # the names are for the tests that source this
# Sourced by the Windows package tests, which run in a Wine session's prefix.
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -n "${WINEPREFIX:-}" ] || fail "not in a Wine session; run: tests/windows/wine_session ctest ..."
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"
source "$(dirname "${BASH_SOURCE[0]}")/cpack_setting.sh"
drive_c="$WINEPREFIX/drive_c"
program_files="$drive_c/Program Files/Quelvane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
detection_key='HKLM\Software\Quelvane'

# make_packages <build dir> <output dir> <generators> [cpack option...]: the build's
# packages (generators as "ZIP;External"), made by CPack as a release is; its output goes
# to <output dir>.log.
make_packages() {
    local build="$1" out="$2" generators="$3"
    shift 3
    cpack -G "$generators" --config "$build/CPackConfig.cmake" -B "$out" "$@" >"$out.log" 2>&1 ||
        { cat "$out.log" >&2; fail "cpack -G $generators failed"; }
}

# reg_value <key> <name>: the data of a registry value, as reg query shows it.
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { $1 = $2 = ""; sub(/^ +/, ""); print }'
}

# The files of a folder, one relative path a line, sorted.
files_in() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }

# run_command_line <command line>: runs a Windows command line verbatim, as deployment
# tools do with an entry's quiet command (wine would quote an argument with spaces), as
# the line of a batch file, which cmd runs to its end; returns its exit code.
run_command_line() {
    local code=0
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$drive_c/quelvane-command.bat"
    wine cmd /c 'C:\quelvane-command.bat' </dev/null || code=$?
    rm -f "$drive_c/quelvane-command.bat"
    return "$code"
}
