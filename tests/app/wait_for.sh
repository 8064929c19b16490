# shellcheck shell=bash
# Sourced by the test scripts. Waits up to $1 seconds for the command that follows to
# succeed, trying it every 0.1 s.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
