# shellcheck shell=bash
# Sourced by every script that starts processes for a while: scripts/test,
# scripts/in-debian, bench/run, tests/stress/run, tests/reader/reader_session and
# windows/wine/wine_session. One skeleton for all of them: the run marked (leftovers.sh),
# a scratch folder, the steps that end what the script started, last started first, and
# then, whatever the outcome, the session bus ended and any process of the run still
# alive named and ended, which fails the script; and what such a run may need of a
# desktop: a runtime folder, a session bus and an X server, with its wait. Sourcing it
# defines and runs nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/leftovers.sh"

# begin_session NAME [desktop [SCREEN]]: marks the run and makes SESSION_DIR, a scratch
# folder that goes with the session. NAME names the script in its messages. INT and TERM
# end the session as the signals do. With "desktop", what the session's programs need of
# one too (start_desktop).
begin_session() {
    SESSION_NAME="$1"
    SESSION_ENDS=()
    mark_run
    SESSION_DIR="$(mktemp -d "${TMPDIR:-/tmp}/quelvane-session.XXXXXX")"
    trap end_session EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    [ "${2:-}" != desktop ] || start_desktop "${@:3}"
}

# start_desktop [SCREEN]: a runtime folder of the session's own where XDG_RUNTIME_DIR
# names none, a session bus of its own where none is set, and with SCREEN, an X server
# (start_xvfb).
start_desktop() {
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        export XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi
    start_session_bus
    [ $# -eq 0 ] || start_xvfb "$1"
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
# within 10 s; ended with the session. It never resets: a server resetting as its last
# client left refused the next one on a loaded machine ("cannot open the display").
start_xvfb() {
    local fifo number
    fifo="$(mktemp -u "$SESSION_DIR/display.XXXXXX")"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    on_session_end stop_process "$!"
    if ! read -r -t 10 number <"$fifo"; then
        echo "$SESSION_NAME: Xvfb did not start within 10 s" >&2
        return 1
    fi
    export DISPLAY=":$number"
}

# Starts a session bus of the script's own when none is set and exports its address.
# Without one, every Qt program on an X display makes libdbus autolaunch a bus tied to
# that display, which stays when the display goes. SESSION_BUS_PID is its process, or
# empty when the caller's bus is used; end_session_bus ends it.
SESSION_BUS_PID=""
start_session_bus() {
    [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
    local info
    info="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)" || return 1
    DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$info")"
    SESSION_BUS_PID="$(sed -n 2p <<<"$info")"
    export DBUS_SESSION_BUS_ADDRESS
}

end_session_bus() {
    [ -n "$SESSION_BUS_PID" ] || return 0
    kill "$SESSION_BUS_PID" 2>/dev/null || true
    SESSION_BUS_PID=""
}
