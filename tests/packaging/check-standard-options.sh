#!/usr/bin/env bash
# Every installed program answers the options every program of the system answers: asked for
# its help or its version, it prints it on the standard output, nothing on the error output,
# and ends with status 0 without starting anything else.
#
# Usage: check-standard-options.sh CANVASFALL_EXE RENDER_EXE IDLE_EXE VERSION
# Exit status 77 (skipped) when a program has not been built.
set -euo pipefail
canvasfall=$1 render=$2 idle=$3
version=$4

for program in "$canvasfall" "$render" "$idle"; do
  if [ -z "$program" ] || [ ! -x "$program" ]; then
    echo "SKIP: ${program:-a program} is not built yet"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# program | arguments | words the output must hold
while IFS='|' read -r program arguments expected; do
  [ -n "$program" ] || continue
  status=0
  # No display and no session bus: an option that started anything would fail here instead.
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
    XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" \
    timeout 20 "${!program}" $arguments >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  name="$(basename "${!program}") $arguments"
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $name ended with status $status"
    failures=$((failures + 1))
  elif ! grep -qF -- "$expected" "$scratch/out"; then
    echo "FAIL: $name did not print \"$expected\"; it printed:"
    cat "$scratch/out"
    failures=$((failures + 1))
  elif [ -s "$scratch/err" ]; then
    echo "FAIL: $name wrote to the error output:"
    cat "$scratch/err"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
done <<TABLE
canvasfall|--help|Usage: canvasfall
canvasfall|-h|Usage: canvasfall
canvasfall|--version|canvasfall $version
render|--help|Usage: canvasfall-render
render|-h|Usage: canvasfall-render
render|--version|canvasfall-render $version
idle|--help|Usage: canvasfall-idle
idle|-h|Usage: canvasfall-idle
idle|--version|canvasfall-idle $version
TABLE

[ "$failures" -eq 0 ] || exit 1
