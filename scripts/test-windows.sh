#!/usr/bin/env bash
# Cross-builds the Windows programs, the cores' tests, Canvasfall-Setup.exe and the portable zip
# with MinGW-w64 and NSIS, and runs the tests under Wine in a new Wine prefix of the build
# folder's own; the installer is installed and uninstalled in a prefix of its test's own. test.sh calls it after the Linux builds;
# it also runs on its own once "scripts/install-deps.sh test" has been run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
build=build/win32

# ccache, when the machine has it, so that a second run compiles only what changed.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANVASFALL_WERROR=ON "${launcher[@]}"
cmake --build "$build" -j "$jobs"

# Every run starts from a new prefix, so nothing a former run left in its registry or its files
# can make a test pass. The prefix's server is ended afterwards; it would linger for a while.
prefix="$PWD/$build/wine-prefix"
stop_wine_server() {
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
}
stop_wine_server
rm -rf "$prefix" "$prefix.lock" "$prefix.log"
trap stop_wine_server EXIT
(cd "$build" && ctest --output-on-failure -j "$jobs")
