# shellcheck shell=bash disable=SC2034 # the settings are for the scripts that source this
# Sourced by scripts/windows-toolkit: fetch_source, which fetches Debian's own qtbase
# source once; build_toolkit, which builds it for another platform into a cache folder
# outside the clone, named after the Qt version and a digest of the build settings, and
# reuses it; and the settings it is built with (QT_SETTINGS, QT_UNUSED_WIDGETS,
# QT_WINDOWS11_STYLE_NEEDS). Sourcing it defines and runs nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/sources.sh"

# fetch_source DEST: Debian's qt6-base source of the version this machine has installed,
# with Debian's patches applied. The machine may have no deb-src entry, and its apt setup
# is left alone: a temporary sources file names the source suites of every archive the
# machine takes its release from (security and updates included), from its package
# sources in either form. Fails, saying what it lacked in one line. A subshell, so that
# its clean-up trap ends with it.
fetch_source() (
    local dest="$1" apt_dir version codename
    apt_dir="$(mktemp -d)"
    trap 'rm -rf "$apt_dir"' EXIT
    version="$(dpkg-query -W -f='${Version}' qt6-base-dev)" ||
        { echo "qt6-base-dev is not installed, so no Qt version to fetch" >&2; exit 1; }
    codename="$(debian_codename)" || exit 1
    release_sources "$codename" deb-src >"$apt_dir/source.sources" || exit 1
    mkdir -p "$apt_dir/lists/partial"
    local opts=(-o "Dir::Etc::SourceList=$apt_dir/none.list"
        -o "Dir::Etc::SourceParts=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists")
    apt-get "${opts[@]}" update -qq ||
        { echo "apt-get could not read the lists of $codename's sources" >&2; exit 1; }
    rm -rf "$dest.partial"
    mkdir -p "$dest.partial"
    (cd "$dest.partial" && apt-get "${opts[@]}" source -qq "qt6-base=$version" >&2) ||
        { echo "apt-get could not fetch the source of qt6-base $version" >&2; exit 1; }
    mv "$dest.partial"/qt6-base-*/ "$dest"
    rm -rf "$dest.partial"
)

# build_toolkit COMPILER CMAKE-ARGUMENT...: configures, compiles and installs the Windows
# qtbase into a cache folder named after the Qt version and a digest of every argument,
# the toolchain file's text and the version of COMPILER (the toolchain file's), unless a
# finished build is there. Prints that folder as the last line of standard output.
# Progress goes to standard error, the tools' output to logs.
build_toolkit() {
    local compiler="$1" digest prefix qt source
    shift
    qt="$(qt_version)"
    source="$(toolkit_source)"
    digest="$(toolkit_digest "$compiler" "$@")"
    prefix="$CACHE_DIR/qt-$qt-mingw-$digest"
    # Written last: a folder without it is an interrupted build and is started afresh.
    local done="$prefix/.quelvane-toolkit-complete"
    stage() { echo "== Windows toolkit: $*" >&2; }
    if [ -f "$done" ]; then
        echo "Windows toolkit: reusing $prefix" >&2
        echo "$prefix"
        return 0
    fi
    mkdir -p "$CACHE_DIR"
    if [ ! -f "$source/CMakeLists.txt" ]; then
        stage "fetching Debian's qt6-base $qt source"
        fetch_source "$source"
    fi

    local build="$CACHE_DIR/qt-build-mingw-$digest" start=$SECONDS
    rm -rf "$prefix" "$build"
    stage "configuring (log: $build/configure.log)"
    mkdir -p "$build"
    if ! cmake -S "$source" -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
        >"$build/configure.log" 2>&1; then
        tail -n 40 "$build/configure.log" >&2
        return 1
    fi

    # Ninja's step counter, a line every 2 % of the steps and the last one; the full
    # output stays in the log.
    stage "compiling (log: $build/build.log)"
    if ! NINJA_STATUS='[%f/%t] ' cmake --build "$build" --parallel "$(nproc)" 2>&1 |
        tee "$build/build.log" |
        awk -F'[][/]' '/^\[[0-9]+\/[0-9]+\]/ { done = $2; total = $3
                if (done - shown >= total / 50 || done == total) {
                    printf "  step %d of %d\n", done, total > "/dev/stderr"; shown = done } }'; then
        grep -B2 -A12 -m5 -E 'error|FAILED' "$build/build.log" >&2 || tail -n 40 "$build/build.log" >&2
        return 1
    fi
    stage "installing into $prefix (log: $build/install.log)"
    cmake --install "$build" >"$build/install.log" 2>&1 || { tail -n 40 "$build/install.log" >&2; return 1; }
    touch "$done"
    rm -rf "$build"
    stage "built in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
    echo "$prefix"
}

# toolkit_digest COMPILER CMAKE-ARGUMENT...
toolkit_digest() {
    local compiler="$1" arg
    shift
    {
        # The toolchain file by its text, not by where the clone is: clones share toolkits.
        for arg in "$@"; do
            case "$arg" in
            -DCMAKE_TOOLCHAIN_FILE=*) cat "${arg#*=}" ;;
            *) printf '%s\n' "$arg" ;;
            esac
        done
        # All of its output is read: under pipefail, a reader that stops early fails a
        # compiler that writes more than a pipe holds.
        "$compiler" --version | sed -n 1p
    } | sha256sum | cut -c1-12
}

# The toolkit's settings. Optimised for size, which also builds faster: the program is
# small and light. Left out: the modules beyond Core, Gui, Widgets and Test, examples and
# Qt's own tests; Vulkan, tablet events (whose headers Debian's source lacks) and the image
# formats beyond PNG. Third-party code is Qt's bundled copy, never this machine's Linux
# libraries.
QT_SETTINGS=(
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_fontconfig=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)

# The widgets, dialogs, models and document formats the program never shows, left out
# where the toolkit builds without them. Some stay because nothing builds without them:
# the item-view base (the styles), the main window with its menu and tool bars, the undo
# stack and the file-system model (the widgets' compatibility headers), and the slider
# (scroll bars). Qt's Windows Vista style uses the list, tree and table views, the tab
# widget and the spin box unguarded, and includes the input dialog's header: those stay
# too. The features in QT_WINDOWS11_STYLE_NEEDS, which Qt 6.7's Windows 11 style uses
# unguarded (the shadow of its menus, a graphics effect, the command-link button and the
# application's style sheet), are left out by scripts/windows-toolkit only where the Qt
# has no such style.
QT_UNUSED_WIDGETS=(
    -DFEATURE_datawidgetmapper=OFF -DFEATURE_completer=OFF
    -DFEATURE_filedialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_toolbox=OFF -DFEATURE_splitter=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
    -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF -DFEATURE_pdf=OFF
)
QT_WINDOWS11_STYLE_NEEDS=(graphicsview commandlinkbutton style_stylesheet)
