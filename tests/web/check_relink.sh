#!/usr/bin/env bash
# Links the web program again from the relinking kit in the site, against the toolkit it
# was built with, as a user with a changed Qt would; what comes out must be the build's
# own program, byte for byte. Run with emscripten's environment (scripts/lib/emscripten.sh).
#   check_relink.sh <site folder> <build folder> <toolkit folder>
set -euo pipefail
site="$1"
build="$2"
qt="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

kits=("$site"/*-web-objetos.tar.gz)
[ -f "${kits[0]}" ] || fail "no relinking kit in $site"
tar -xzf "${kits[0]}" -C "$work"
QT="$qt" sh "$work/religar.sh" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "religar.sh failed"; }
for file in quelvane.wasm quelvane.js; do
    cmp -s "$work/objetos/app/$file" "$build/app/$file" ||
        fail "the relinked $file is not the build's"
done
echo "PASS: $(basename "${kits[0]}") links the program again, byte for byte"
