#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the formatting, and runs
# the whole test suite twice: in a normal build and under AddressSanitizer and UBSan; then runs
# each fuzz target for a few seconds, and last the Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh test

jobs=$(nproc)

./scripts/check-format.sh

# Configured for /usr, as the Debian package is, so that its test can let lintian judge it.
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANVASFALL_WERROR=ON \
  -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/ci -j "$jobs"
(cd build/ci && ctest --output-on-failure -j "$jobs")

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCANVASFALL_WERROR=ON \
  -DCANVASFALL_SANITIZE=ON -DCANVASFALL_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")

# The libFuzzer targets, briefly: a catcher of regressions, not a campaign (scripts/fuzz.sh runs
# them for as long as asked).
./scripts/fuzz.sh 15

# The Windows programs and the cores' tests, cross-built and run under Wine.
./scripts/test-windows.sh

echo "All tests passed."
