#!/bin/sh
# Runs a program of the Windows build under Wine, as CTest's emulator for the cross-built tests.
# Usage: run-under-wine.sh PREFIX PROGRAM [ARGUMENT...]
# PREFIX is a Wine prefix of the build folder's own, made on first use; remove it for a fresh one.
# The tests need no display, so none is passed on: a test that opens a window runs its own X
# server and says so.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No prompts to install Mono or Gecko: nothing here needs .NET or a browser engine.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Tests start in parallel; the first makes the prefix and the others wait for it, since two
# wineboots into one new prefix spoil it.
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    wineboot -i >"$prefix.log" 2>&1
  fi
) 9>"$prefix.lock"
exec wine "$@"
