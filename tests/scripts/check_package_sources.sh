#!/usr/bin/env bash
# Reads small package-source fixtures of each form with apt itself, through
# scripts/lib/sources.sh and fetch_source: one-line entries (as Debian 12's installer
# writes them), deb822 files (as Debian 13's does), both together, with the updates and
# security suites; and machines with no entry for their release, or a source that cannot
# be had, which must fail with one line that says what was missing. apt-get update and
# apt-get source are stand-ins; the temporary sources file fetch_source writes is kept.
#   check_package_sources.sh <project root>
set -uo pipefail
root="$1"

source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"
FAIL_SHOW=("$work/out" "$work/err")

real_apt="$(command -v apt-get)"
bin="$work/bin"
mkdir -p "$bin"
cat >"$bin/apt-get" <<EOF
#!/bin/sh
set -e
for arg; do
    case "\$arg" in
    indextargets) exec "$real_apt" "\$@" ;;
    Dir::Etc::SourceParts=*) parts="\${arg#*=}" ;;
    update) cp "\$parts"/*.sources "$work/fetched.sources" ;;
    source) [ -z "\${STANDIN_NO_SOURCE:-}" ] || { echo "E: no source" >&2; exit 100; }
        mkdir -p qt6-base-6.4.2+dfsg && touch qt6-base-6.4.2+dfsg/CMakeLists.txt ;;
    esac
done
EOF
cat >"$bin/dpkg-query" <<'EOF'
#!/bin/sh
echo "6.4.2+dfsg-10"
EOF
chmod +x "$bin"/*
printf 'VERSION_CODENAME=bookworm\n' >"$work/os-release"

# fixture NAME: a machine's apt folder whose sources the caller writes, named by APT_CONFIG.
fixture() {
    dir="$work/$1"
    mkdir -p "$dir/sources.list.d"
    printf 'Dir::Etc::SourceList "%s/sources.list";\nDir::Etc::SourceParts "%s/sources.list.d";\n' \
        "$dir" "$dir" >"$dir/apt.conf"
    : >"$dir/sources.list"
}

# fetch NAME: fetch_source under the scripts' own set -euo pipefail, on fixture NAME.
fetch() {
    rm -rf "$work/fetched.sources" "$work/qt"
    (
        set -euo pipefail
        export PATH="$bin:$PATH" APT_CONFIG="$work/$1/apt.conf" OS_RELEASE="$work/os-release"
        source "$root/scripts/lib/toolkit.sh"
        fetch_source "$work/qt"
    ) >"$work/out" 2>"$work/err"
    code=$?
}

# expect_entry URI SUITES: the fetched sources have a deb-src entry of exactly SUITES on URI.
expect_entry() {
    awk -v uri="$1" -v suites="$2" 'BEGIN { RS = ""; FS = "\n" }
        $1 == "Types: deb-src" && $2 == "URIs: " uri && $3 == "Suites: " suites { found = 1 }
        END { exit !found }' "$work/fetched.sources" ||
        fail "$case: no deb-src entry of '$2' on $1: $(cat "$work/fetched.sources")"
}

mirror=http://mirror.example/debian/
security=http://security.example/debian-security/

fixture one-line
cat >"$work/one-line/sources.list" <<'EOF'
# As Debian 12's installer leaves it.
deb http://mirror.example/debian bookworm main non-free-firmware
deb-src http://mirror.example/debian bookworm main non-free-firmware

deb http://security.example/debian-security bookworm-security main non-free-firmware
deb http://mirror.example/debian bookworm-updates main non-free-firmware
EOF

fixture deb822
cat >"$work/deb822/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF

fixture both
echo "deb http://mirror.example/debian bookworm main" >"$work/both/sources.list"
cat >"$work/both/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://mirror.example/debian
Suites: bookworm-updates
Components: main

Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main
EOF

for case in one-line deb822 both; do
    fetch "$case"
    [ "$code" -eq 0 ] || fail "$case: fetch_source exited with $code"
    [ -f "$work/qt/CMakeLists.txt" ] || fail "$case: no source unpacked in place"
    expect_entry "$mirror" "bookworm bookworm-updates"
    expect_entry "$security" "bookworm-security"
done

# Another release's entries on the same archives, as a root of Debian 13 takes them.
case=trixie
out="$(APT_CONFIG="$work/one-line/apt.conf" OS_RELEASE="$work/os-release" bash -c \
    'source "$1/scripts/lib/sources.sh" && release_sources trixie deb' sh "$root")" ||
    fail "$case: release_sources failed"
grep -qx "Suites: trixie trixie-updates" <<<"$out" && grep -qx "Suites: trixie-security" <<<"$out" ||
    fail "$case: not the same archives' trixie suites: $out"

# Failures: each says in one line what it lacked, never a bare exit.
fixture empty
fixture other-release
echo "deb http://mirror.example/debian sid main" >"$work/other-release/sources.list"
for case in empty other-release; do
    fetch "$case"
    [ "$code" -ne 0 ] || fail "$case: fetch_source succeeded"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "No Debian package source for bookworm" "$work/err" ||
        fail "$case: not one line naming what was missing"
done
case=no-source
STANDIN_NO_SOURCE=1 fetch one-line
[ "$code" -ne 0 ] && grep -q "could not fetch the source of qt6-base 6.4.2+dfsg-10" "$work/err" ||
    fail "$case: a source that cannot be had did not say so"
[ ! -e "$work/qt" ] || fail "$case: a half-fetched source was left in place"

echo "PASS: one-line, deb822 and both; another release; no entry, another release's, no source"
