# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers. The POSIX-threads
# variant is the one the toolkit's std::thread and std::mutex need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUELVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUELVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUELVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUELVANE_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree (and a Windows toolkit, when one is
# named); programs that run during the build come from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUELVANE_MINGW_TRIPLE} ${QUELVANE_WINDOWS_QT})
list(APPEND CMAKE_PREFIX_PATH ${QUELVANE_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The toolkit's code generators (moc, rcc, uic) are this machine's, of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt is")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake
    CACHE PATH "Where the build machine's Qt keeps its CMake packages")
