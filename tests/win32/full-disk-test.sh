#!/usr/bin/env bash
# Runs the store's write under Wine on a disk that fills up: the test process may write no file
# larger than 12 KiB (the shell's file size limit), so the new list fails part-way, as on a full
# disk. The Wine server is started first, without the limit, since it writes the registry.
# Usage: full-disk-test.sh TESTS_PROGRAM WORK_FOLDER
set -euo pipefail
tests=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
display=none
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
# The one wineboot started ends first: a running server refuses a second.
wineserver -w
wineserver -p
limit_kib=12
(
  # Past the limit a write fails; without this the signal it raises would end the process.
  trap '' XFSZ
  ulimit -f "$limit_kib"
  CANVASFALL_FILE_SIZE_LIMIT=$((limit_kib * 1024)) exec wine "$tests" \
    --gtest_filter='Win32StoreFilesTest.AWriteThatFailsLeavesTheOldFileAndNoTemporary'
) >"$work/tests.log" 2>&1 || fail "$(cat "$work/tests.log")"
grep -q '\[  PASSED  \] 1 test' "$work/tests.log" || fail "the test did not run: $(cat "$work/tests.log")"
echo "a write on a full disk: the old list stays, and nothing is left beside it"
