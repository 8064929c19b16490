#!/usr/bin/env bash
# Proves that the X11 session test leaves nothing running, on the paths that once
# leaked: the program ending before its window shows, and the test itself killed
# mid-run (as CTest's timeout does).
#   check_session_cleanup.sh <x11_session_test> <program>
set -uo pipefail
session_test="$1"
program="$2"

source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"
log="$work/log"
FAIL_SHOW=("$log")

# The pid that the session test printed after "<what> pid", once it has printed it.
pid_of() { sed -n "s/^$1 pid \([0-9]*\).*/\1/p" "$log" | sed -n 1p; }

has_pid() { [ -n "$(pid_of "$1")" ]; }

alive() { [ -e "/proc/$1" ] && ! grep -q '^[^ ]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }


all_gone() {
    local pid
    for pid in "$@"; do
        ! alive "$pid" || return 1
    done
}

# 1. A program that ends at once: the test fails within seconds, says why, and ends
#    its X server.
start=$SECONDS
"$session_test" "$(type -P false)" >"$log" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "with a program that ends at once the test exited $code, not 1"
[ $((SECONDS - start)) -le 15 ] || fail "the test took $((SECONDS - start)) s to report a program that ended at once"
grep -q 'the program ended with code 1 while the test waited for its window' "$log" ||
    fail "the test did not say that the program ended before its window showed"
xvfb="$(pid_of Xvfb)"
[ -n "$xvfb" ] || fail "the test did not name its Xvfb"
wait_for 10 all_gone "$xvfb" || fail "Xvfb (pid $xvfb) outlived the failed test"

# 2. The test killed while the program runs: both children end with it. The log is
#    emptied first: the background job truncates it only once it runs, and until then
#    the first case's "program pid" would be read as this one's.
: >"$log"
"$session_test" "$program" >"$log" 2>&1 &
test_pid=$!
wait_for 30 has_pid program || { kill -KILL "$test_pid"; fail "the test never started the program"; }
xvfb="$(pid_of Xvfb)"
app="$(pid_of program)"
kill -KILL "$test_pid"
wait "$test_pid" 2>/dev/null
wait_for 10 all_gone "$xvfb" "$app" ||
    fail "still running after the test was killed:$(alive "$xvfb" && echo " Xvfb ($xvfb)")$(alive "$app" && echo " program ($app)")"

echo "PASS: nothing outlived the session test, whether it failed or was killed"
