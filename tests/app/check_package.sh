#!/usr/bin/env bash
# Makes the Debian package from a Release build, checks its control fields and contents
# unpacked in a scratch folder (it is never installed here), runs lintian on it, and
# starts the unpacked program on an X server of its own through the session test.
#   check_package.sh <build dir> <x11_session_test>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cpack_setting.sh"
build="$1"
session_test="$2"
name="$(cpack_setting "$build" PACKAGE_NAME)"
version="$(cpack_setting "$build" PACKAGE_VERSION)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$work/out/${name}_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"), only: $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    local value
    value="$(field "$1")"
    # shellcheck disable=SC2053 # $2 is a pattern
    [[ "$value" == $2 ]] || fail "control field $1 is '$value', not $2"
}
expect_field Package "$name"
expect_field Version "$version"
expect_field Section education
expect_field Maintainer "$(cpack_setting "$build" PACKAGE_CONTACT)"
expect_field Description '*questionário de autoavaliação de interesses profissionais*'
# Computed from the executable, plus what it loads or maps to at run time.
depends=", $(field Depends),"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
    fonts-liberation; do
    [[ "$depends" == *", $package "[\(,]* || "$depends" == *", $package,"* ]] ||
        fail "Depends lacks $package: $depends"
done

root="$work/root"
dpkg-deb --extract "$deb" "$root"
id=org.example.quelvane
for path in usr/bin/quelvane usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/quelvane.1.gz \
    usr/share/doc/quelvane/copyright usr/share/doc/quelvane/changelog.gz; do
    [ -f "$root/$path" ] || fail "the package lacks /$path"
done
for size in 16 24 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] ||
        fail "the package lacks the ${size}x$size icon"
done
unexpected="$(cd "$root" && find . -type f | grep -v -e '^./usr/bin/' -e '^./usr/share/' || true)"
[ -z "$unexpected" ] || fail "the package holds files outside /usr/bin and /usr/share: $unexpected"

# Built as Debian builds its own packages. Control-flow protection is not asked for:
# this release's dpkg-buildflags does not give it. Fortify cannot show: the program's
# only fortifiable calls, memcpy and memmove, copy into buffers of sizes unknown at
# compile time, which the fortified forms cannot check either.
hardening-check --nocfprotection --nofortify "$root/usr/bin/quelvane" >"$work/hardening.log" 2>&1 ||
    { cat "$work/hardening.log" >&2; fail "hardening-check finds a protection missing"; }
sed 's/^/hardening-check: /' "$work/hardening.log"

# Nothing at any level, down to the pedantic and informational tags. A tag that has to
# stay goes, with its reason, into a lintian overrides file that the package installs
# in /usr/share/lintian/overrides; lintian reports an override that no longer matches.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" \
    >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports tags that the overrides do not explain"; }
sed 's/^/lintian: /' "$work/lintian.log"

"$session_test" "$root/usr/bin/quelvane"
