#!/usr/bin/env bash
# Proves the leftover check that ends every session of scripts/lib/session.sh (scripts/test,
# scripts/in-debian, bench/run, the stress check, the reader's and the Wine session): a
# process that outlives the script that started it, detached into a session of its own
# and re-parented to 1, under a name that no list knows, is named and ended; one started
# meanwhile from outside the run is left alone; a clean run passes in silence.
#   check_run_leftovers.sh <scripts/lib/leftovers.sh>
set -uo pipefail
# shellcheck source=scripts/lib/leftovers.sh
source "$1"
source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"
outsider=""
leftover=""
# Should the check have gone blind, the test still ends what it started.
on_exit() {
    [ -z "$leftover" ] || kill -KILL "$leftover" 2>/dev/null
    [ -z "$outsider" ] || { kill -KILL "$outsider" && wait "$outsider"; } 2>/dev/null
}

FAIL_SHOW=("$work/report")

alive() { [ -e "/proc/$1" ] && ! grep -q '^[^ ]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
gone() { ! alive "$1"; }

# 1. Nothing left: the check passes and says nothing.
mark_run
end_leftovers check 2>"$work/report" || fail "a run that left nothing failed the check"
[ ! -s "$work/report" ] || fail "a run that left nothing was reported"

# 2. A detached leftover, and an unrelated process started meanwhile.
mark_run
cp "$(type -P sleep)" "$work/unlisted-helper"
(setsid "$work/unlisted-helper" 600 </dev/null >/dev/null 2>&1 & echo $! >"$work/pid")
leftover="$(cat "$work/pid")"
env -u "$RUN_MARK" sleep 600 </dev/null >/dev/null 2>&1 &
outsider=$!
wait_for 5 test "$(ps -o ppid= -p "$leftover" | tr -d ' ')" != "$$" ||
    fail "the leftover's parent never went"

end_leftovers check 2>"$work/report" && fail "the check passed with a leftover running"
grep -q "^  $leftover .*unlisted-helper 600" "$work/report" ||
    fail "the check did not name the leftover by pid and command line"
wait_for 5 gone "$leftover" || fail "the leftover (pid $leftover) was not ended"
alive "$outsider" || fail "the check ended a process that the run did not start"
grep -q "^  $outsider " "$work/report" && fail "the check named a process that the run did not start"

echo "PASS: the leftover was named and ended, the outsider left alone"
