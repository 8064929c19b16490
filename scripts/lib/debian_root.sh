# shellcheck shell=bash
# Sourced by scripts/in-debian: a clean root of another Debian release, made by Debian's
# own mmdebstrap from this machine's archives, keys, trusted certificates and npm
# settings, kept in the cache folder and made anew once a week; and a command run inside
# it on a copy of the clone. Sourcing it defines and runs nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/sources.sh"

# How old a root may grow before it is made anew, in days: its packages follow the
# archive's security and point releases.
ROOT_MAX_AGE_DAYS=7

# debian_root RELEASE: the folder of RELEASE's root, made first where it is missing,
# unfinished or older than ROOT_MAX_AGE_DAYS. Progress goes to standard error.
debian_root() {
    local release="$1" root="$CACHE_DIR/debian-$1-root"
    local done="$root/.quelvane-root-complete"
    if [ -f "$done" ] && [ -z "$(find "$done" -mtime +"$ROOT_MAX_AGE_DAYS")" ]; then
        echo "$root"
        return 0
    fi
    echo "== making a Debian $release root in $root" >&2
    local sources
    sources="$(release_sources "$release" deb)" || return 1
    rm -rf "$root"
    mkdir -p "$CACHE_DIR"
    # What the tests need beyond that is installed by the scripts inside, as on a new
    # machine; the machine's own certificates and npm settings reach the same hosts.
    # The hooks' $1, the root, is mmdebstrap's to expand.
    # shellcheck disable=SC2016
    if ! mmdebstrap --quiet --variant=apt --include=ca-certificates,git \
        --customize-hook='mkdir -p "$1/usr/local/share/ca-certificates"' \
        --customize-hook='copy-in /usr/local/share/ca-certificates /usr/local/share' \
        --customize-hook='chroot "$1" update-ca-certificates >/dev/null 2>&1' \
        "$release" "$root" - <<<"$sources" >&2; then
        echo "mmdebstrap could not make the Debian $release root" >&2
        return 1
    fi
    local file
    for file in /etc/npmrc /usr/etc/npmrc; do
        [ ! -f "$file" ] || install -D -m 644 "$file" "$root$file"
    done
    [ ! -f "$HOME/.npmrc" ] || install -D -m 600 "$HOME/.npmrc" "$root/root/.npmrc"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    touch "$done"
    echo "$root"
}

# in_root ROOT COMMAND...: runs COMMAND as root inside ROOT, in /src/quelvane, a copy of
# the clone as it stands (its build folder left out; the root's own build stays between
# runs), in a mount namespace of its own, so that the root's mounts go with it. The
# machine's processes, /tmp and network are the root's too: an X server started inside
# takes a display no server outside holds, and the caller's session, whose mark passes
# in, finds and ends whatever outlives the command. Only CI and the mark pass of the
# caller's environment.
in_root() {
    local root="$1"
    shift
    local src="$root/src/quelvane"
    mkdir -p "$src"
    find "$src" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
    tar -C "$ROOT_DIR" --exclude=./build -cf - . | tar -C "$src" -xf -
    local pass=()
    [ -z "${CI:-}" ] || pass+=("CI=$CI")
    [ -z "${RUN_MARK:-}" ] || pass+=("$RUN_MARK=1")
    # shellcheck disable=SC2016 # the inner shell expands its own arguments
    # The root is a mount point of its own, as a machine's is, and becomes the namespace's
    # own root rather than a chroot, so that what runs inside can make mount and user
    # namespaces of its own (mmdebstrap, piuparts, sbuild and autopkgtest's unshare mode).
    unshare --mount --propagation private /bin/sh -ec 'root="$1"; shift
            mount --bind "$root" "$root"
            for dir in dev proc sys tmp; do mount --rbind "/$dir" "$root/$dir"; done
            mkdir -p "$root/run/host"
            cd "$root"
            pivot_root . run/host
            # The tree of the machine goes from view where the root has umount; a new
            # root lacks it until the packages of the tests bring it, and leaves it.
            if command -v umount >/dev/null; then umount --lazy /run/host; fi
            exec "$@"' \
        sh "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${pass[@]}" \
        /bin/sh -c 'cd /src/quelvane && exec "$@"' sh "$@"
}
