# shellcheck shell=bash
# Sourced by scripts/lib/session.sh, the skeleton of the scripts that start processes for
# a while, and by run_leftovers_test: finds whatever a run started that outlives it,
# whatever it is called.
#
# mark_run gives the script's environment a variable of a name no other run has; every
# process started from then on inherits it, and keeps it when re-parented to 1, as a
# daemon that forks away does. end_leftovers looks for that variable in /proc/*/environ,
# names and ends each process that has it, and fails if there was one. Processes that
# start meanwhile outside the run (another user's programs, a desktop's) lack it and
# are never touched.

# Sets RUN_MARK to the variable's name and exports it.
mark_run() {
    RUN_MARK="QUELVANE_RUN_$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
    export "$RUN_MARK=1"
}

# The processes of the run still alive, one "pid command line" a line. A process reading
# its own environment while exiting, or a zombie, shows none, and is not listed.
run_processes() {
    local d pid
    for d in /proc/[0-9]*; do
        pid="${d#/proc/}"
        [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] || continue
        grep -qzx "$RUN_MARK=1" "$d/environ" 2>/dev/null || continue
        echo "$pid $(tr '\0' ' ' <"$d/cmdline" 2>/dev/null)"
    done
}

# Call once the run's work is done, from the script that called mark_run. Gives what is
# still exiting a few seconds, then names and kills the rest on standard error, and
# returns 1 if there was any. $1 names the script in the message.
end_leftovers() {
    local who="$1" left deadline=$((SECONDS + 5))
    # Nothing started from here on belongs to the run, the look-ups themselves included.
    unset "$RUN_MARK"
    while left="$(run_processes)" && [ -n "$left" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.2
    done
    [ -n "$left" ] || return 0
    echo "$who: still running after the run, now ended:" >&2
    local line pids=()
    while read -r line; do
        echo "  $line" >&2
        pids+=("${line%% *}")
    done <<<"$left"
    kill -KILL "${pids[@]}" 2>/dev/null || true
    return 1
}
