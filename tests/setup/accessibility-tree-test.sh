#!/usr/bin/env bash
# The settings dialog's AT-SPI tree, checked by accessibility-tree-test.py on an Xvfb of its
# own with a private session bus, on which the bus's activation starts the AT-SPI bus launcher
# and registry. Skips (status 77) with the reason when the machine lacks one of them.
#
#   accessibility-tree-test.sh CANVASFALL
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "SKIP: $*"
  exit 77
}

command -v xvfb-run >/dev/null || skip "xvfb-run is missing (package xvfb)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (package dbus)"
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate
done
[ -n "$launcher" ] || skip "the AT-SPI bus launcher is missing (package at-spi2-core)"
# The first Python that has pyatspi: a Python of the user's own may come first on PATH.
python=
for candidate in $(command -v -a python3 2>/dev/null) /usr/bin/python3; do
  if "$candidate" -c 'import pyatspi' 2>/dev/null; then
    python=$candidate
    break
  fi
done
[ -n "$python" ] || skip "no python3 with pyatspi (package python3-pyatspi)"

exec xvfb-run -a -s "-screen 0 1280x800x24" \
  dbus-run-session -- "$python" "$here/accessibility-tree-test.py" "$program"
