# Sourced by scripts/windows-toolkit and scripts/web-toolkit: Debian's own qtbase source,
# fetched once, built for another platform into a cache folder outside the clone, named
# after the Qt version and a digest of the build settings, and reused.

QT_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//')"
CACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/quelvane"
SOURCE="$CACHE_DIR/qt6-base-$QT_VERSION-source"

# Debian's source package, fetched once. The machine has no deb-src entry and its apt
# setup is left alone: a temporary sources file takes the URIs, suites and key of the
# machine's own entry.
fetch_source() {
    local dest="$1" apt_dir entry
    apt_dir="$(mktemp -d)"
    trap 'rm -rf "$apt_dir"' RETURN
    entry="$(awk '
        /^Types:/ { deb = ($0 ~ /(^|[ \t])deb([ \t]|$)/) }
        /^URIs:/ && deb && !uris { uris = $0 }
        /^Suites:/ && deb && !suites { suites = $0 }
        /^Signed-By:/ && deb && !key { key = $0 }
        END { if (uris && suites) print uris "\n" suites "\nComponents: main\n" key }
    ' /etc/apt/sources.list.d/debian.sources 2>/dev/null)"
    if [ -z "$entry" ]; then
        entry="$(awk '$1 == "deb" && !seen { seen = 1
            print "URIs: " $2 "\nSuites: " $3 "\nComponents: main" }' /etc/apt/sources.list)"
    fi
    printf 'Types: deb-src\n%s\n' "$entry" >"$apt_dir/source.sources"
    mkdir -p "$apt_dir/lists/partial"
    local opts=(-o "Dir::Etc::SourceList=$apt_dir/none.list"
        -o "Dir::Etc::SourceParts=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists")
    apt-get "${opts[@]}" update -qq
    rm -rf "$dest.partial"
    mkdir -p "$dest.partial"
    (cd "$dest.partial" && apt-get "${opts[@]}" source -qq "qt6-base=$(dpkg-query -W \
        -f='${Version}' qt6-base-dev)" >&2)
    mv "$dest.partial"/qt6-base-*/ "$dest"
    rm -rf "$dest.partial"
}

# build_toolkit NAME PREFIX CMAKE-ARGUMENT...: configures, compiles and installs qtbase
# into PREFIX unless a finished build is there, and prints PREFIX as the last line of
# standard output. Progress goes to standard error, the tools' output to logs.
build_toolkit() {
    local name="$1" prefix="$2"
    shift 2
    # Written last: a folder without it is an interrupted build and is started afresh.
    local done="$prefix/.quelvane-toolkit-complete"
    stage() { echo "== $name toolkit: $*" >&2; }
    if [ -f "$done" ]; then
        echo "$name toolkit: reusing $prefix" >&2
        echo "$prefix"
        return 0
    fi
    if [ ! -f "$SOURCE/CMakeLists.txt" ]; then
        stage "fetching Debian's qt6-base $QT_VERSION source"
        mkdir -p "$CACHE_DIR"
        fetch_source "$SOURCE"
    fi

    local build="$CACHE_DIR/qt-build-$(basename "$prefix")" start=$SECONDS
    rm -rf "$prefix" "$build"
    stage "configuring (log: $build/configure.log)"
    mkdir -p "$build"
    if ! cmake -S "$SOURCE" -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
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
    stage "installing into $prefix"
    cmake --install "$build" >"$build/install.log" 2>&1 || { tail -n 40 "$build/install.log" >&2; return 1; }
    touch "$done"
    rm -rf "$build"
    stage "built in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
    echo "$prefix"
}

# Left out of every toolkit: the modules beyond Core, Gui, Widgets and Test, examples and
# Qt's own tests.
QT_UNUSED_PARTS=(
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
)
