#!/usr/bin/env bash
# Builds the Debian package, canvasfall_VERSION_ARCH.deb, in a build folder of its own: only what
# the package holds (the three programs, their data, manual pages and guide), none of the tests,
# benchmarks or content generators. Installs what is missing first (Debian packages only).
#
#   ./scripts/build-package.sh [BUILD_FOLDER]                    default build/package
#   ./scripts/build-package.sh --configure-only BUILD_FOLDER     configure, build nothing
set -euo pipefail
cd "$(dirname "$0")/.."

configure_only=0
if [ "${1:-}" = --configure-only ]; then
  configure_only=1
  shift
fi
build=${1:-build/package}

if [ "$configure_only" = 0 ]; then
  ./scripts/install-deps.sh package
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCANVASFALL_TESTS=OFF -DCANVASFALL_BENCHMARKS=OFF -DCANVASFALL_TOOLS=OFF "${launcher[@]}" >/dev/null
if [ "$configure_only" = 1 ]; then
  exit 0
fi
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/canvasfall_*.deb
