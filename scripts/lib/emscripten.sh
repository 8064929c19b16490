# shellcheck shell=bash
# Sourced by scripts/web-toolkit and scripts/web: the environment in which Debian's
# emscripten builds Qt and the program.
EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Qt's configure wants an emscripten SDK's layout, named by EMSDK: a folder whose
# .emscripten file names the emscripten root inside it, holding emcc and the CMake
# platform file. Debian's emscripten is laid out otherwise; a folder of links serves.
EMSDK="$CACHE_DIR/emsdk-debian"
mkdir -p "$EMSDK/emscripten/cmake/Modules/Platform"
echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$EMSDK/.emscripten"
ln -sfn /usr/bin/emcc "$EMSDK/emscripten/emcc"
ln -sfn "$EMSCRIPTEN_TOOLCHAIN" "$EMSDK/emscripten/cmake/Modules/Platform/Emscripten.cmake"
# Debian's emscripten finds its JavaScript modules (acorn) where Debian's Node.js looks;
# another Node.js on the PATH is told.
export EMSDK EMSCRIPTEN=/usr/share/emscripten NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# And it runs with Debian's Python, whatever python3 comes first on the PATH.
export EMSDK_PYTHON=/usr/bin/python3
