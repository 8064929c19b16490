# shellcheck shell=bash disable=SC2034 # the lists are for the scripts that source this
# Sourced by the commands (scripts/test, scripts/run, scripts/windows, scripts/web,
# scripts/windows-toolkit, scripts/in-debian), bench/run and the other files of
# scripts/lib: the packages each part of the work needs and their installation, waiting
# for the package manager's locks; the project's root and its cache folder; and the
# Windows build. Sourcing it defines and runs nothing else, and a second time does
# nothing.
[ -z "${QUELVANE_COMMON_SH:-}" ] || return 0
QUELVANE_COMMON_SH=1

# What building the program and its display-free tests needs (GoogleTest among them) is
# debian/control's Build-Depends (ensure_build_dependencies). Packages the other tests
# need on top of that: the X server and library, the validators of desktop entries,
# metadata, manual pages, Debian packages and their hardening, the session bus the tests
# get, git (the package test copies the tracked files), a clean root for the package's
# build, test, install and purge (mmdebstrap, sbuild, autopkgtest, uidmap for their
# user namespaces, iproute2 for the loopback of sbuild's build without network,
# piuparts), and ShellCheck for the scripts.
TEST_PACKAGES=(xvfb xauth libx11-dev binutils-mingw-w64-x86-64 dbus-daemon
    desktop-file-utils appstream man-db groff-base lintian devscripts file shellcheck git
    qt6-qpa-plugins libxdamage-dev mmdebstrap piuparts sbuild autopkgtest uidmap iproute2)
# Packages the Windows cross build needs: the MinGW-w64 compilers, the host's Qt build
# tools (moc, rcc, uic) of the same version as the Windows toolkit, GoogleTest's source
# to build it for Windows, NSIS for the installer, wixl and msitools for the MSI, and
# osslsigncode to sign them.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    qt6-base-dev-tools googletest nsis wixl msitools osslsigncode)
# Packages the web page's build needs beyond the program's: emscripten, for its rules, and
# the template engine that fills its markup.
WEB_BUILD_PACKAGES=(emscripten libkainjow-mustache-dev)
# Packages the web tests need: the three engines (Chromium, Firefox, WebKitGTK) with their
# drivers, Debian's Python with Selenium, and an X server for WebKitGTK, which has no
# headless mode.
WEB_TEST_PACKAGES=(chromium chromium-driver firefox-esr webkit2gtk-driver python3-selenium
    xvfb xauth)
# Packages the screen-reader tests need: Orca, speech-dispatcher with espeak-ng, a window
# manager, a key sender, and the locale tools for pt_BR.
READER_TEST_PACKAGES=(orca speech-dispatcher-espeak-ng openbox xdotool locales xvfb xauth
    dbus-daemon)
# Packages the Windows tests need: Wine, the faces Wine brings, the resource reader.
WINDOWS_TEST_PACKAGES=(wine wine64 fonts-wine icoutils xvfb xauth)

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# What the project keeps between runs, outside the clone: the Windows toolkit, its
# source, and the npm packages the tests and benchmarks use.
CACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/quelvane"

# The Qt version of this machine's Debian packages, which the Windows toolkit is built
# from too, and where the toolkit keeps its source.
qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//'; }
toolkit_source() { echo "$CACHE_DIR/qt6-base-$(qt_version)-source"; }

# The package manager's locks, and how long to wait for them: on a new machine
# unattended-upgrades holds them for minutes after boot, and another apt-get may too.
APT_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
    /var/cache/apt/archives/lock)
APT_LOCK_WAIT="${APT_LOCK_WAIT:-600}"

# The process that holds one of APT_LOCKS, as "PID PATH", or nothing.
apt_lock_holder() {
    local locks
    locks="$(printf '%s\n' "${APT_LOCKS[@]}")"
    "$@" lslocks --noheadings --raw --output PID,PATH 2>/dev/null |
        awk -v locks="$locks" 'BEGIN { n = split(locks, l, "\n"); for (i = 1; i <= n; i++) held[l[i]] = 1 }
            $2 in held { print $1, $2; exit }'
}

# apt-get as root, once no other process holds the package manager's locks (saying so
# while it waits, up to APT_LOCK_WAIT seconds); apt-get itself waits as long for the
# lock that a process may take in between.
apt_get() {
    local sudo=() holder said="" free=0 deadline=$((SECONDS + APT_LOCK_WAIT))
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Free at two looks in a row, and busy where the locks cannot be listed: on a busy
    # machine one look has missed a lock that was held.
    while [ "$free" -lt 2 ]; do
        if holder="$(apt_lock_holder "${sudo[@]}")" && [ -z "$holder" ]; then
            free=$((free + 1))
            [ "$free" -eq 2 ] || sleep 0.2
            continue
        fi
        free=0
        if [ -z "$said" ]; then
            local what="its locks cannot be listed"
            [ -z "$holder" ] || what="process ${holder% *} holds ${holder#* }"
            echo "Waiting for the package manager: $what (up to $((APT_LOCK_WAIT / 60)) minutes)"
            said=1
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "The package manager is still busy after $((APT_LOCK_WAIT / 60)) minutes" >&2
            return 1
        fi
        sleep 1
    done
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$APT_LOCK_WAIT" "$@"
}

# Refreshes the package lists, then runs an apt-get command that installs.
apt_install() {
    apt_get update -qq && apt_get -y -qq "$@"
}

# Installs the named Debian packages that are missing; does nothing when all are there.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in $(printf '%s\n' "$@" | sort -u); do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    apt_install install --no-install-recommends "${missing[@]}"
}

# Installs what debian/control's Build-Depends names, when something is missing.
ensure_build_dependencies() {
    ensure_packages dpkg-dev
    (cd "$ROOT_DIR" && dpkg-checkbuilddeps) 2>/dev/null && return 0
    echo "Installing the build dependencies of debian/control"
    (cd "$ROOT_DIR" && apt_install build-dep ./)
}

# Configures and builds the Windows program in build/windows, against the Windows
# toolkit (built first when the cache lacks it).
build_windows() {
    local qt
    qt="$("$ROOT_DIR/scripts/windows-toolkit" | tail -n 1)"
    echo "== build/windows"
    # The toolkit's source gives the packages' licences.
    cmake -S "$ROOT_DIR" -B "$ROOT_DIR/build/windows" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT_DIR/windows/toolchain.cmake" \
        -DQUELVANE_WINDOWS_QT="$qt" -DQUELVANE_QT_SOURCE_DIR="$(toolkit_source)" \
        -DCMAKE_BUILD_TYPE=Release -DQUELVANE_WERROR=ON "$@"
    cmake --build "$ROOT_DIR/build/windows" --parallel "$(nproc)"
}
