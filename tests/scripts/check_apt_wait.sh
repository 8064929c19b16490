#!/usr/bin/env bash
# The scripts' installs wait for the package manager: with another process holding one of
# its locks, apt_install says so, runs nothing until the lock is free, then refreshes the
# lists and installs, telling apt-get to wait as long for a lock taken in between; past
# the deadline it gives up and runs nothing. A real lock (fcntl, as dpkg and apt take
# theirs) on a file of the test's own; apt-get and sudo are stand-ins.
#   check_apt_wait.sh <project root>
set -uo pipefail
root="$1"
holder_pid=""

source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"
on_exit() { [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null; }
FAIL_SHOW=("$work/out" "$work/calls")

bin="$work/bin"
mkdir -p "$bin"
# Each call, and whether the lock was still held when it came.
cat >"$bin/apt-get" <<STANDIN
#!/bin/sh
state=free
[ -e "$work/released" ] || state=held
echo "\$state \$*" >>"$work/calls"
STANDIN
printf '#!/bin/sh\nexec "$@"\n' >"$bin/sudo"
chmod +x "$bin/apt-get" "$bin/sudo"

# Holds the lock until told to let go, marking the moment before it does.
hold() {
    rm -f "$work/held" "$work/released" "$work/let-go"
    /usr/bin/python3 - "$work" <<'HOLDER' &
import fcntl, os, sys, time
work = sys.argv[1]
with open(os.path.join(work, "lock"), "w") as lock:
    fcntl.lockf(lock, fcntl.LOCK_EX)
    open(os.path.join(work, "held"), "w").close()
    while not os.path.exists(os.path.join(work, "let-go")):
        time.sleep(0.05)
    open(os.path.join(work, "released"), "w").close()
HOLDER
    holder_pid=$!
    wait_for 10 test -e "$work/held" || fail "the lock was not taken"
}

# The deadline in seconds, then any folder of stand-ins to put first.
install_with_deadline() {
    (PATH="${2:+$2:}$bin:$PATH" APT_LOCK_WAIT="$1"
        source "$root/scripts/lib/common.sh"
        APT_LOCKS=("$work/lock")
        apt_install install --no-install-recommends some-package) >"$work/out" 2>&1
}

# Held for a while, then let go: waits, says so, then updates and installs.
hold
install_with_deadline 60 &
installer=$!
wait_for 10 grep -qs "Waiting for the package manager: process $holder_pid holds $work/lock" \
    "$work/out" || fail "no word of the wait"
[ ! -e "$work/calls" ] || fail "apt-get ran while the lock was held"
touch "$work/let-go"
wait "$installer" || fail "the install failed once the lock was free"
wait "$holder_pid"
holder_pid=""
[ "$(cat "$work/calls")" = "free -o DPkg::Lock::Timeout=60 update -qq
free -o DPkg::Lock::Timeout=60 -y -qq install --no-install-recommends some-package" ] ||
    fail "apt-get was not called as expected"

# Held past the deadline: gives up, and runs nothing.
rm -f "$work/calls"
hold
install_with_deadline 1 && fail "the install went on past the deadline"
grep -q "still busy after" "$work/out" || fail "no word of giving up"
[ ! -e "$work/calls" ] || fail "apt-get ran while the lock was held"
touch "$work/let-go"
wait "$holder_pid"
holder_pid=""
# Given up while refreshing the lists: installs nothing, even with the lock free by the
# time the install would come. An lslocks stand-in sees the lock for its first two looks.
rm -f "$work/calls"
mkdir "$work/lslocks-bin"
cat >"$work/lslocks-bin/lslocks" <<STANDIN
#!/bin/sh
echo x >>"$work/looks"
[ "\$(wc -l <"$work/looks")" -gt 2 ] || echo "4242 $work/lock"
STANDIN
chmod +x "$work/lslocks-bin/lslocks"
install_with_deadline 1 "$work/lslocks-bin" && fail "the install went on past the deadline"
[ ! -e "$work/calls" ] || fail "apt-get ran after the lists' refresh gave up"

# A look that misses the lock once, as one has on a busy machine, or cannot list the
# locks at all, frees nothing: held to the deadline, nothing runs.
for miss in "second" "every"; do
    rm -f "$work/calls" "$work/looks"
    cat >"$work/lslocks-bin/lslocks" <<STANDIN
#!/bin/sh
echo x >>"$work/looks"
looks="\$(wc -l <"$work/looks")"
case "$miss" in
second) [ "\$looks" -eq 2 ] || echo "4242 $work/lock" ;;
every) exit 1 ;;
esac
STANDIN
    install_with_deadline 3 "$work/lslocks-bin" && fail "the install went on past the deadline"
    [ ! -e "$work/calls" ] || fail "apt-get ran after the $miss look missed the lock"
done
grep -q "its locks cannot be listed" "$work/out" || fail "no word of the locks' listing"
echo "apt_install waits for the package manager's lock, and gives up at its deadline"
