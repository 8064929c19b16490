# shellcheck shell=bash
# Sourced by scripts/lib/toolkit.sh, scripts/lib/debian_root.sh and the package test:
# the machine's Debian package sources as apt itself reads them, in either form (one-line
# entries in sources.list, deb822 .sources files, or both), turned into the same
# archives' entries for another release. Sourcing it defines and runs nothing else.
[ -z "${QUELVANE_SOURCES_SH:-}" ] || return 0
QUELVANE_SOURCES_SH=1

# The codename of the machine's own release (bookworm, trixie), from OS_RELEASE.
OS_RELEASE="${OS_RELEASE:-/etc/os-release}"
debian_codename() (
    # shellcheck source=/dev/null
    . "$OS_RELEASE" && echo "${VERSION_CODENAME:?no VERSION_CODENAME in $OS_RELEASE}"
)

# debian_archives: "URI SUITE" for every binary entry of the machine's sources (or of
# those that APT_CONFIG names), one a line; apt parses both forms itself, and needs no
# package lists for it.
debian_archives() {
    # shellcheck disable=SC2016 # apt's own fields
    apt-get indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE)' |
        awk '$1 == "deb" { print $2, $3 }' | sort -u
}

# release_sources RELEASE TYPE: deb822 entries of TYPE (deb, deb-src)
# for RELEASE, on the archives the machine takes its own release from: each suite of the
# machine's codename, with its pocket (-updates, -security, -backports), becomes the same
# pocket of RELEASE. Fails, saying so in one line, where no entry names the codename.
release_sources() {
    local release="$1" type="$2" codename archives
    codename="$(debian_codename)" || return 1
    archives="$(debian_archives)" || {
        echo "apt-get could not read this machine's package sources" >&2
        return 1
    }
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    [ -f "$keyring" ] || keyring=""
    awk -v codename="$codename" -v release="$release" -v type="$type" -v keyring="$keyring" '
        index($2, codename) == 1 && ($2 == codename || substr($2, length(codename) + 1, 1) == "-") {
            suites[$1] = suites[$1] " " release substr($2, length(codename) + 1)
            if (!($1 in order)) { order[$1] = ++n; uris[n] = $1 }
        }
        END {
            for (i = 1; i <= n; i++) {
                if (i > 1) print ""
                print "Types: " type "\nURIs: " uris[i] "\nSuites:" suites[uris[i]] "\nComponents: main"
                if (keyring != "") print "Signed-By: " keyring
            }
            if (n == 0) exit 1
        }' <<<"$archives" && return 0
    echo "No Debian package source for $codename in /etc/apt/sources.list or" \
        "/etc/apt/sources.list.d (apt-get indextargets found: ${archives:-nothing})" >&2
    return 1
}
