#!/usr/bin/env bash
# The package build compiles what the package holds and nothing else: configured as
# scripts/build-package.sh configures it, the only programs it links are the three the package
# installs (no test, benchmark or content generator).
#
# Usage: check-package-build.sh SOURCE_DIR
set -euo pipefail
source=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! "$source/scripts/build-package.sh" --configure-only "$scratch/build" >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log"
  echo "FAIL: the package build could not be configured"
  exit 1
fi
linked=$(ninja -C "$scratch/build" -n | sed -n 's/.*Linking CXX executable \(.*\)$/\1/p' | xargs -r -n 1 basename | sort | tr '\n' ' ')
echo "The package build links: $linked"
expected="canvasfall canvasfall-idle canvasfall-render "
if [ "$linked" != "$expected" ]; then
  echo "FAIL: the package build should link only $expected"
  exit 1
fi
