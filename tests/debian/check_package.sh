#!/usr/bin/env bash
# Makes the Debian source and binary packages from debian/, from a copy of the project's
# tracked files, checks the binary's control fields and contents unpacked in a scratch
# folder (never installed on this machine, where apt's install is simulated), runs
# lintian on all of it and hardening-check on the program, and starts the unpacked
# program on an X server of its own through the session test. As root, which CI is,
# Debian's own tools do the rest in clean roots of this release, made from the machine's
# own archives: sbuild builds the packages, autopkgtest runs the package's own test on
# it installed, and piuparts installs and purges it. Elsewhere dpkg-buildpackage builds
# them here, the package's test runs on the unpacked program, and the install and purge
# are left out, with a word.
#   check_package.sh <project root> <x11_session_test> <homepage> <application id>
set -euo pipefail
root="$1"
session_test="$2"
# project()'s homepage, which debian/control's Homepage must repeat: dpkg reads no CMake.
homepage="$3"
id="$4" # the application's, which names its desktop entry, metadata and icons

source "$(dirname "${BASH_SOURCE[0]}")/../support/test_lib.sh"

name="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Source)"
version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
maintainer="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Maintainer)"
# The changelog's, which the upload names; sbuild builds on this release's root whatever
# it is.
distribution="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Distribution)"
release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
source="$work/$name-$version"
mkdir "$source"
git -C "$root" ls-files -z --cached --others --exclude-standard |
    (cd "$root" && xargs -0 cp --parents -t "$source")

clean_roots=false
if [ "$(id -u)" -eq 0 ]; then
    clean_roots=true
    source "$root/scripts/lib/sources.sh"
    release_sources "$release" deb >"$work/base.sources" || fail "no package sources for $release"
    mmdebstrap --quiet --variant=minbase "$release" "$work/base.tar.gz" - \
        <"$work/base.sources" >"$work/base.log" 2>&1 ||
        { tail -n 20 "$work/base.log" >&2; fail "mmdebstrap could not make a $release root"; }
    mkdir "$work/input"
    (cd "$work/input" && dpkg-source -b "$source") >"$work/input/source.log" 2>&1 ||
        { cat "$work/input/source.log" >&2; fail "dpkg-source could not make the source package"; }
fi

# with_subordinate_ids COMMAND...: sbuild and autopkgtest make their roots in user
# namespaces, which map root's subordinate ids from /etc/subuid and /etc/subgid. Where
# root has none, as on a machine that Debian's installer left, a range is given in a
# mount namespace of the command's own: the machine's files stay as they are.
with_subordinate_ids() {
    printf 'root:1000000:65536\n' >"$work/subordinate_ids"
    # shellcheck disable=SC2016 # the inner shell expands its own arguments
    unshare --mount --propagation private /bin/sh -ec 'ids="$1"; shift
            for file in /etc/subuid /etc/subgid; do
                grep -q "^root:" "$file" || mount --bind "$ids" "$file"
            done
            exec "$@"' sh "$work/subordinate_ids" "$@"
}

# build_package FOLDER [nocheck]: the packages, into FOLDER, the build's log in
# FOLDER/build.log; with nocheck, the binary package alone, built with the option and
# the profile, which leave the tests and GoogleTest out.
build_package() {
    local folder="$1" options="${2:-}"
    mkdir -p "$folder"
    if $clean_roots; then
        local asked=(--source)
        [ -z "$options" ] || asked=(--profiles=nocheck)
        (cd "$folder" && DEB_BUILD_OPTIONS="$options" with_subordinate_ids \
            sbuild --chroot-mode=unshare --chroot="$work/base.tar.gz" --dist="$distribution" \
            --nolog --no-run-lintian --no-run-piuparts --no-run-autopkgtest "${asked[@]}" \
            "$work/input/${name}_$version.dsc") >"$folder/build.log" 2>&1
    else
        local asked=(-us -uc)
        [ -z "$options" ] || asked+=(-b -Pnocheck)
        cp -r "$source" "$folder/"
        (cd "$folder/$(basename "$source")" &&
            DEB_BUILD_OPTIONS="$options" dpkg-buildpackage "${asked[@]}") >"$folder/build.log" 2>&1
    fi
}
tool="$($clean_roots && echo sbuild || echo dpkg-buildpackage)"
build_package "$work/built" ||
    { tail -n 40 "$work/built/build.log" >&2; fail "$tool failed"; }
# The package's build runs the tests that need no display, as Debian's builds do.
grep -q '100% tests passed, 0 tests failed out of [1-9]' "$work/built/build.log" ||
    { tail -n 40 "$work/built/build.log" >&2; fail "the package's build ran no tests"; }
arch="$(dpkg --print-architecture)"
deb="$work/built/${name}_${version}_$arch.deb"
changes="$work/built/${name}_${version}_$arch.changes"
for file in "$deb" "$changes" "$work/built/${name}_$version.dsc"; do
    [ -f "$file" ] || fail "$tool made no $(basename "$file"), only: $(ls "$work/built")"
done

# With nocheck (the option and the profile), it builds the same files and runs no test.
build_package "$work/nocheck" nocheck ||
    { tail -n 40 "$work/nocheck/build.log" >&2; fail "$tool with nocheck failed"; }
! grep -q 'tests passed' "$work/nocheck/build.log" || fail "the nocheck build ran tests"
files() { dpkg-deb --contents "$1" | awk '{ print $6 }'; }
[ "$(files "$work/nocheck/$(basename "$deb")")" = "$(files "$deb")" ] ||
    fail "the nocheck build's package holds other files"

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
expect_field Maintainer "$maintainer"
expect_field Description '*questionário de autoavaliação de interesses profissionais*'
expect_field Homepage "$homepage"
# Computed from the executable, plus what it loads or maps to at run time. Debian 13
# renamed some libraries for its 64-bit time (libqt6core6t64): either name will do.
depends=", $(field Depends),"
depends_on() { [[ "$depends" == *", $1 "[\(,]* || "$depends" == *", $1,"* ]]; }
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
    fonts-liberation; do
    depends_on "$package" || depends_on "${package}t64" || fail "Depends lacks $package: $depends"
done

# apt installs it on this release, its dependencies included; simulated, as the test
# never changes the machine it runs on. With no maintainer scripts, nothing runs when the
# package goes in or out: removing it takes exactly the files it lists.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 &&
    grep -q "^Conf $name ($version " "$work/apt.log" ||
    { cat "$work/apt.log" >&2; fail "apt cannot install $(basename "$deb")"; }
scripts="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v -x -e ./ -e ./control -e ./md5sums || true)"
[ -z "$scripts" ] || fail "the package runs scripts at install or removal: $scripts"

# Installed for real, then purged, in the clean root: piuparts finds what either step
# fails at or leaves behind.
if $clean_roots; then
    piuparts --basetgz "$work/base.tar.gz" --distribution "$release" --keep-sources-list \
        --no-upgrade-test --tmpdir "$work" "$deb" >"$work/piuparts.log" 2>&1 ||
        { grep -E 'ERROR|FAIL' "$work/piuparts.log" | tail -n 20 >&2; fail "piuparts failed"; }
    grep -h 'PASS:' "$work/piuparts.log" | sed 's/.*PASS: /piuparts: /'
else
    echo "sbuild, autopkgtest and piuparts: left out, as they need root here"
fi

root_dir="$work/root"
dpkg-deb --extract "$deb" "$root_dir"
for path in usr/bin/quelvane usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/quelvane.1.gz \
    usr/share/doc/quelvane/copyright usr/share/doc/quelvane/changelog.gz; do
    [ -f "$root_dir/$path" ] || fail "the package lacks /$path"
done
for size in 16 24 32 48 64 128 256; do
    [ -f "$root_dir/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] ||
        fail "the package lacks the ${size}x$size icon"
done
unexpected="$(cd "$root_dir" && find . -type f | grep -v -e '^./usr/bin/' -e '^./usr/share/' || true)"
[ -z "$unexpected" ] || fail "the package holds files outside /usr/bin and /usr/share: $unexpected"

# Built as Debian builds its own packages. Control-flow protection cannot show: Debian
# 12's dpkg-buildflags does not give it, and Debian 13's C library start files lack its
# property, which a program has only where every object linked into it has it. Branch
# protection, which Debian 13's hardening-check also asks for, is AArch64's. Fortify
# cannot show: the program's only fortifiable calls, memcpy and memmove, copy into
# buffers of sizes unknown at compile time, which the fortified forms cannot check either.
not_asked=(--nocfprotection --nofortify)
if [ "$(dpkg --print-architecture)" != arm64 ] &&
    [[ "$(hardening-check --help 2>&1)" == *--nobranchprotection* ]]; then
    not_asked+=(--nobranchprotection)
fi
hardening-check "${not_asked[@]}" "$root_dir/usr/bin/quelvane" >"$work/hardening.log" 2>&1 ||
    { cat "$work/hardening.log" >&2; fail "hardening-check finds a protection missing"; }
sed 's/^/hardening-check: /' "$work/hardening.log"

# Nothing at any level, down to the pedantic and informational tags, on the binary
# package, the source package and the upload. A tag that has to stay goes, with its
# reason, into the package's or the source's lintian overrides.
# From a folder of its own: lintian walks its lab from where it started.
# The one source follows the newest policy, Debian 13's; Debian 12's lintian, which knows
# an older one as its newest, may call it newer, and nothing else.
mkdir "$work/lintian"
suppressed=()
known="$(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["releases"][0]["version"])' \
    /usr/share/lintian/data/debian-policy/releases.json)"
if dpkg --compare-versions "$known" lt "$(grep -Po '^Standards-Version: \K.*' "$source/debian/control")"; then
    suppressed=(--suppress-tags newer-standards-version)
fi
(cd "$work/lintian" && TMPDIR="$work/lintian" lintian --pedantic --display-info \
    --fail-on error,warning,info,pedantic "${suppressed[@]}" "$changes") >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports tags that the overrides do not explain"; }
sed 's/^/lintian: /' "$work/lintian.log"

# The package's own test (debian/tests): installed in the clean root with what the test
# depends on, or on the unpacked program.
if $clean_roots; then
    with_subordinate_ids autopkgtest --apt-upgrade "$deb" "$source//" -- \
        unshare --release "$release" --tarball "$work/base.tar.gz" >"$work/autopkgtest.log" 2>&1 ||
        { tail -n 30 "$work/autopkgtest.log" >&2; fail "autopkgtest failed"; }
    sed -n '/@@@@ summary/,$p' "$work/autopkgtest.log" | tail -n +2 | sed 's/^/autopkgtest: /'
else
    mkdir "$work/autopkgtest"
    PATH="$root_dir/usr/bin:$PATH" AUTOPKGTEST_TMP="$work/autopkgtest" sh "$source/debian/tests/starts" ||
        fail "debian/tests/starts failed"
fi

"$session_test" "$root_dir/usr/bin/quelvane"
