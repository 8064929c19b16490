# shellcheck shell=bash
# Sourced by the shell tests: $work is the test's scratch folder, removed as the test
# ends, after on_exit, which a test redefines to end what it started; fail says what
# went wrong, with the files named in FAIL_SHOW that have something in them, and ends
# the test; wait_for waits up to $1 seconds for the command that follows to succeed,
# trying it every 0.1 s.
FAIL_SHOW=()
work="$(mktemp -d)"
on_exit() { :; }
trap 'on_exit; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    local file
    for file in "${FAIL_SHOW[@]}"; do
        [ ! -s "$file" ] || { echo "  $(basename "$file"):" && sed 's/^/  | /' "$file"; } >&2
    done
    exit 1
}

wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
