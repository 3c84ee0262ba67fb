#!/usr/bin/env bash
# Runs Canvasfall.scr under Wine on an X server of two monitors: with "Paint on every monitor"
# each monitor paints a picture of the list, the second one starting with the list's second
# picture; without it, only the primary monitor paints.
# Usage: screens-test.sh PROGRAM WORK_FOLDER
set -euo pipefail
program=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)

# Two screens joined by Xinerama, which Wine reads as two monitors once RandR, which it would
# ask first, is not there: a primary of 640x480 and a second of 800x600. Xvfb lays both at the
# origin, so the second covers the first; the primary's picture lies beneath the second's window
# when every monitor paints.
xvfb_screens="-screen 0 640x480x24 -screen 1 800x600x24 +xinerama -extension RANDR"
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
run_windows() { xdotool search --onlyvisible --name '^Canvasfall$' 2>/dev/null; }
shows_window() { [ -n "$(run_windows)" ]; }

data="$WINEPREFIX/drive_c/Orvanta/Canvasfall"
mkdir -p "$data"
python3 "$here/screen_picture.py" write "$data/first.bmp" 61 37
python3 "$here/screen_picture.py" write "$data/second.bmp" 45 29
printf '"C:\\Orvanta\\Canvasfall\\first.bmp"\r\n"C:\\Orvanta\\Canvasfall\\second.bmp"\r\n' \
  >"$data/List.txt"
settings='HKCU\Software\VB and VBA Program Settings\Canvasfall\Config'

# Shows the picture FILE centred in an area of WIDTH x HEIGHT at the origin.
shows_centred() {
  local file=$1 width=$2 height=$3 size
  size=$(python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import screen_picture as s;
print(*s.size_of(sys.argv[2]))' "$here" "$file")
  set -- "$file" $(((width - ${size% *}) / 2)) $(((height - ${size#* }) / 2))
  python3 "$here/screen_picture.py" check "$@" >"$work/check.log" 2>&1
}

# Runs with AllScreens set to $1 until CONDITION holds, then ends the run with a key.
run_until() {
  local all_screens=$1
  shift
  wine reg add "$settings" /v AllScreens /t REG_SZ /d "$all_screens" /f >>"$work/wine.log" 2>&1
  wine "$program" /s --speed 30000 --delay 300 --background 1 --no-clock --no-music \
    >>"$work/program.log" 2>&1 &
  local run_pid=$!
  wait_for 60 shows_window || fail "AllScreens=$all_screens: no window within 60 s"
  wait_for 120 "$@" || fail "AllScreens=$all_screens: $(cat "$work/check.log")"
  xdotool key x
  wait_for 30 has_ended "$run_pid" || fail "AllScreens=$all_screens: a key did not end the run"
}

# Every monitor paints: the second monitor's window shows the list's second picture, centred on
# that monitor.
run_until 1 shows_centred "$data/second.bmp" 800 600
# Only the primary monitor paints: its picture, the list's first, is not covered.
run_until 0 shows_centred "$data/first.bmp" 640 480

echo "monitors under Wine: all checks passed"
