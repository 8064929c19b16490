#!/usr/bin/env bash
# Runs scripts/windows-toolkit, under its own set -euo pipefail,
# with stand-ins for dpkg-query, apt-get, cmake and the compilers on PATH and a cache of
# their own, along every path a machine takes: the first run (the source fetched, the
# toolkit configured, built and installed), the second (all reused), a clone in another
# folder (the same toolkit), a new compiler, a run killed while installing and then started
# afresh, and a failing step.
#   check_windows_toolkit.sh <project root>
set -uo pipefail
root="$1"

source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"
FAIL_SHOW=("$work/out" "$work/err" "$work/calls")

# The stand-ins log each call to $STANDIN_LOG. STANDIN_FAIL names a cmake step that fails;
# STANDIN_KILL=install kills the script that runs cmake --install, half-way through it.
bin="$work/bin"
mkdir -p "$bin"
cat >"$bin/dpkg-query" <<'EOF'
#!/bin/sh
case "$*" in
*Status*) echo "install ok installed" ;;
*Version*) echo "6.4.2+dfsg-10" ;;
esac
EOF
# The build dependencies are the machine's business, not the toolkit's: all there.
printf '#!/bin/sh\nexit 0\n' >"$bin/dpkg-checkbuilddeps"
cat >"$bin/apt-get" <<'EOF'
#!/bin/sh
set -e
for arg; do
    case "$arg" in
    indextargets) echo "deb http://mirror.example/debian/ bookworm"; exit 0 ;;
    update) echo "apt-get update" >>"$STANDIN_LOG" ;;
    source) echo "apt-get source" >>"$STANDIN_LOG"
        mkdir -p qt6-base-6.4.2+dfsg && touch qt6-base-6.4.2+dfsg/CMakeLists.txt ;;
    install) echo "stand-in apt-get: nothing may be installed here" >&2; exit 1 ;;
    esac
done
EOF
cat >"$bin/cmake" <<'EOF'
#!/bin/bash
set -e
step() { echo "cmake $1" >>"$STANDIN_LOG"; [ "${STANDIN_FAIL:-}" != "$1" ] || { echo "FAILED: $1 step"; exit 1; }; }
case "$1" in
-S)
    build="$4"
    for arg; do case "$arg" in -DCMAKE_INSTALL_PREFIX=*) prefix="${arg#*=}" ;; esac; done
    step configure
    echo "$prefix" >"$build/prefix" ;;
--build)
    for n in 1 2 3 4; do echo "[$n/4] Building CXX object step$n.o"; done
    touch "$2/step.o"
    step build ;;
--install)
    prefix="$(cat "$2/prefix")"
    mkdir -p "$prefix/bin"
    touch "$prefix/bin/qt-cmake"
    [ "${STANDIN_KILL:-}" != install ] || kill -KILL "$PPID"
    step install ;;
esac
EOF
# The compiler's --version goes on after its first line, past what a pipe holds,
# and fails if no one reads it.
cat >"$bin/compiler" <<'EOF'
#!/bin/sh
echo "${STANDIN_COMPILER:-stand-in compiler 1.0}"
n=0
while [ "$n" -lt 5000 ]; do
    echo "This is free and open source software under the MIT license." || exit 1
    n=$((n + 1))
done
EOF
ln -s compiler "$bin/x86_64-w64-mingw32-g++-posix"
ln -s compiler "$bin/x86_64-w64-mingw32-gcc-posix"
chmod +x "$bin"/*
printf 'VERSION_CODENAME=bookworm\n' >"$work/os-release"
export PATH="$bin:$PATH" STANDIN_LOG="$work/calls" OS_RELEASE="$work/os-release"

# run SCRIPT [VARIABLE=VALUE...]: runs the script with an empty temporary folder; its exit
# code is in $code, its prefix (the last line of its output) in $prefix.
run() {
    local script="$1"
    shift
    : >"$work/calls"
    rm -rf "$work/tmp" && mkdir "$work/tmp"
    # The shell's own word on a killed run stays out of the test's output.
    { env "$@" TMPDIR="$work/tmp" XDG_CACHE_HOME="$work/cache-$script" \
        bash "$root/scripts/$script" >"$work/out" 2>"$work/err"; } 2>/dev/null
    code=$?
    prefix="$(tail -n 1 "$work/out")"
}
calls() { paste -sd, "$work/calls"; }
finished() { [ -f "$prefix/.quelvane-toolkit-complete" ] && [ -f "$prefix/bin/qt-cmake" ]; }

script=windows-toolkit
cache="$work/cache-$script/quelvane"

run "$script"
[ "$code" -eq 0 ] || fail "$script: the first run exited with $code"
[ "$(calls)" = "apt-get update,apt-get source,cmake configure,cmake build,cmake install" ] ||
    fail "$script: the first run did not fetch, configure, build and install in order"
case "$prefix" in "$cache"/qt-6.4.2-*) ;; *) fail "$script: printed '$prefix' last" ;; esac
finished || fail "$script: the first run left no finished toolkit in $prefix"
[ -f "$cache/qt6-base-6.4.2-source/CMakeLists.txt" ] || fail "$script: no source kept"
[ -z "$(ls -A "$work/tmp")" ] || fail "$script: the first run left temporary files"
[ -z "$(find "$cache" -maxdepth 1 -name 'qt-build-*')" ] ||
    fail "$script: the first run left its build folder"
first="$prefix"

run "$script"
[ "$code" -eq 0 ] && [ "$prefix" = "$first" ] || fail "$script: the second run did not reuse"
[ ! -s "$work/calls" ] || fail "$script: the second run fetched or built again"

# A clone in another folder shares it: the toolchain file counts by its text.
clone="$work/clone-$script"
mkdir -p "$clone" && cp -r "$root/scripts" "$root/cmake" "$root/windows" "$clone"
own_root="$root" root="$clone"
run "$script"
root="$own_root"
[ "$code" -eq 0 ] && [ "$prefix" = "$first" ] && [ ! -s "$work/calls" ] ||
    fail "$script: a clone in another folder did not reuse the toolkit"

run "$script" STANDIN_COMPILER="stand-in compiler 2.0"
[ "$code" -eq 0 ] && [ "$prefix" != "$first" ] && finished ||
    fail "$script: a new compiler did not make a toolkit of its own"
[ "$(calls)" = "cmake configure,cmake build,cmake install" ] ||
    fail "$script: a new compiler fetched the source again or skipped a step"

rm -rf "$work/cache-$script"
run "$script" STANDIN_KILL=install
[ "$code" -ne 0 ] || fail "the killed run exited with 0"
killed="$(sed -n 's/.*installing into \([^ ]*\) .*/\1/p' "$work/err")"
[ -f "$killed/bin/qt-cmake" ] && [ ! -f "$killed/.quelvane-toolkit-complete" ] ||
    fail "the killed run did not leave a half-installed toolkit"
run "$script"
[ "$code" -eq 0 ] && [ "$prefix" = "$killed" ] && finished ||
    fail "the run after the killed one did not finish the toolkit"
[ "$(calls)" = "cmake configure,cmake build,cmake install" ] ||
    fail "the run after the killed one did not start afresh"

for step in configure build install; do
    rm -rf "$work/cache-$script"
    run "$script" STANDIN_FAIL="$step"
    [ "$code" -ne 0 ] || fail "a failing $step step exited with 0"
    log="$(grep -o "/[^ ]*/$step.log" "$work/err" | sed -n 1p)"
    [ -n "$log" ] && [ -f "$log" ] || fail "a failing $step step did not name its log"
    grep -q "FAILED: $step step" "$work/err" || fail "a failing $step step did not show the error"
    [ -z "$(find "$work/cache-$script" -name .quelvane-toolkit-complete)" ] ||
        fail "a failing $step step left a toolkit marked finished"
done

echo "PASS: first run, reuse, another clone, new compiler, killed run and failing steps"
