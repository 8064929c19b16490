# Shared by scripts/test and scripts/run: package installation and the build folders.

# Packages a Release build of the program needs.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n fonts-liberation gzip)
# Packages the tests need on top of those: the X server and library, the validators of
# desktop entries, metadata, manual pages and Debian packages, and what CPack calls.
TEST_PACKAGES=(libgtest-dev xvfb xauth libx11-dev binutils-mingw-w64-x86-64
    desktop-file-utils appstream man-db groff-base lintian dpkg-dev file qt6-qpa-plugins
    libxdamage-dev)

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Installs the named Debian packages that are missing; does nothing when all are there.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
