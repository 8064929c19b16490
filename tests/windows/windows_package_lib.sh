# shellcheck shell=bash disable=SC2034 # the names are for the tests that source this
# Sourced by the Windows package tests, which run in a Wine session's prefix.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"
[ -n "${WINEPREFIX:-}" ] || fail "not in a Wine session; run: windows/wine/wine_session ctest ..."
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

# check_notices <installed folder>: the licences are there: Qt's LGPL-3.0 and the Debian
# source it was built from, the third-party notices, and an entry in Bibliotecas.txt for
# every library of the folder, the Qt ones under the LGPL and the others with their
# Debian package's copyright file beside.
check_notices() {
    local notices="$1/licencas" library line file
    grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$notices/Qt-LGPL-3.0.txt" 2>/dev/null &&
        grep -q "Version 3, 29 June 2007" "$notices/Qt-LGPL-3.0.txt" ||
        fail "no LGPL-3.0 text in licencas/Qt-LGPL-3.0.txt"
    grep -q "GNU GENERAL PUBLIC LICENSE" "$notices/GPL-3.0.txt" 2>/dev/null ||
        fail "no GPL-3.0 text in licencas/GPL-3.0.txt"
    grep -Eq "pacote Debian qt6-base [0-9][^ ]*dfsg" "$notices/LEIA-ME.txt" 2>/dev/null ||
        fail "licencas/LEIA-ME.txt names no Debian source of Qt"
    grep -q "(zlib)" "$notices/Qt-terceiros.txt" 2>/dev/null ||
        fail "licencas/Qt-terceiros.txt lacks the notices of Qt's bundled code"
    while IFS= read -r library; do
        line="$(grep -F "$library: " "$notices/Bibliotecas.txt")" ||
            fail "licencas/Bibliotecas.txt does not say whose $library is"
        case "$library" in
        Qt6*.dll | platforms/* | styles/*)
            [[ "$line" == *"LGPL-3.0"* ]] || fail "$library is not under the LGPL: $line" ;;
        *)
            file="$(sed -n 's/.*(\([^()]*\.txt\))$/\1/p' <<<"$line")"
            [[ "$line" == *"pacote Debian"* && -s "$notices/$file" ]] ||
                fail "$library has no licence beside it: $line" ;;
        esac
    done < <(cd "$1" && find . -name '*.dll' | sed 's|^\./||')
}
