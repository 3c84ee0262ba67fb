#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted by .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h')
if [ -z "$files" ]; then
  exit 0
fi
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
