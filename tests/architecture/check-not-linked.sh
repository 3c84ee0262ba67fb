#!/bin/sh
# Fails when a program needs one of the given libraries at start, directly or through another
# library. Those it names are loaded later, and only if needed: linking one back would put its
# cost on every start.
# Usage: check-not-linked.sh PROGRAM LIBRARY...
# Exit status 77 (skipped) when the program has not been built.
set -u
program=$1
shift
if [ -z "$program" ] || [ ! -x "$program" ]; then
  echo "SKIP: ${program:-the program} is not built yet"
  exit 77
fi
needed=$(ldd "$program") || { echo "FAIL: ldd cannot read $program"; exit 1; }
status=0
for library in "$@"; do
  found=$(echo "$needed" | grep -F "$library")
  if [ -n "$found" ]; then
    echo "FAIL: $(basename "$program") is linked with $library, which it loads when needed:"
    echo "$found"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "$(basename "$program") needs none of: $*"
exit "$status"
