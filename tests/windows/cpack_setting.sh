# shellcheck shell=bash
# Sourced by the package tests, which take the version and the file names from the build.

# cpack_setting <build dir> <name>: the build's CPack setting CPACK_<name>, as CMake wrote
# it into CPackConfig.cmake; fails when there is none.
cpack_setting() {
    local value
    value="$(sed -n "s/^set(CPACK_$2 \"\(.*\)\")\$/\1/p" "$1/CPackConfig.cmake")"
    [ -n "$value" ] || { echo "no CPACK_$2 in $1/CPackConfig.cmake" >&2; return 1; }
    printf '%s\n' "$value"
}
