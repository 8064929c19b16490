# shellcheck shell=bash
# Sourced by every script that starts processes for a while: scripts/test, bench/run,
# tests/stress/run, tests/reader/reader_session and windows/wine/wine_session. One
# skeleton for all of them: the run marked (leftovers.sh), a scratch folder, the steps
# that end what the script started, last started first, and then, whatever the outcome,
# the session bus ended and any process of the run still alive named and ended, which
# fails the script; and the X server such a run may need, with its wait. Sourcing it
# defines and runs nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/leftovers.sh"

# begin_session NAME: marks the run and makes SESSION_DIR, a scratch folder that goes
# with the session. NAME names the script in its messages. INT and TERM end the session
# as the signals do.
begin_session() {
    SESSION_NAME="$1"
    SESSION_ENDS=()
    mark_run
    SESSION_DIR="$(mktemp -d "${TMPDIR:-/tmp}/quelvane-session.XXXXXX")"
    trap end_session EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# on_session_end COMMAND...: a step to run as the session ends, before those given
# earlier. Its failure does not stop the others.
on_session_end() {
    SESSION_ENDS+=("$(printf '%q ' "$@")")
}

end_session() {
    local code=$? i
    trap - EXIT INT TERM
    for ((i = ${#SESSION_ENDS[@]} - 1; i >= 0; i--)); do
        eval "${SESSION_ENDS[i]}" || true
    done
    end_session_bus
    end_leftovers "$SESSION_NAME" || code=1
    rm -rf "$SESSION_DIR"
    exit "$code"
}

# stop_process PID: ends a process the session started, and reaps it.
stop_process() {
    kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
    return 0
}

# start_xvfb SCREEN: an X server of the session's own on a free display (SCREEN as
# Xvfb's -screen takes it, WIDTHxHEIGHTxDEPTH), with DISPLAY exported once it answers,
# within 10 s; ended with the session.
start_xvfb() {
    local fifo number
    fifo="$(mktemp -u "$SESSION_DIR/display.XXXXXX")"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    on_session_end stop_process "$!"
    if ! read -r -t 10 number <"$fifo"; then
        echo "$SESSION_NAME: Xvfb did not start within 10 s" >&2
        return 1
    fi
    export DISPLAY=":$number"
}
