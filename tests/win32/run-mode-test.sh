#!/usr/bin/env bash
# Runs Canvasfall.scr under Wine on an X server of its own, as a person would meet it: "/s"
# covers the whole screen and ends on a key, a click or moving the mouse, and a second "/s"
# while one runs ends at once and leaves the first alone.
# Usage: run-mode-test.sh PROGRAM WORK_FOLDER
set -euo pipefail
program=$1
work=$2

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Runs the command until it succeeds or the seconds have passed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    if ((SECONDS >= deadline)); then
      return 1
    fi
    sleep 0.1
  done
}

file_not_empty() { [ -s "$1" ]; }
has_ended() { ! kill -0 "$1" 2>/dev/null; }
run_windows() { xdotool search --onlyvisible --name '^Canvasfall$' 2>/dev/null; }
shows_window() { [ -n "$(run_windows)" ]; }

# Xvfb picks a free display itself and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 30 file_not_empty "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# A prefix of its own, made with the display set so that Wine's desktop is this X server.
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"

# Starts a run and waits for its window; run_pid is its process.
start_run() {
  wine "$program" /s >>"$work/program.log" 2>&1 &
  run_pid=$!
  wait_for 60 shows_window || fail "no window of /s within 60 s"
}

# Waits for the run to end after the ending input, and checks that it ended well.
expect_end() {
  local pid=$1 what=$2
  wait_for 30 has_ended "$pid" || fail "$what did not end the run"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the run ended by $what exited with status $status"
  wait_for 10 eval '! shows_window' || fail "the window stayed after $what"
}

# Covers the whole screen, and a second "/s" leaves it alone.
start_run
eval "$(xdotool getwindowgeometry --shell "$(run_windows | head -n 1)")"
[ "$X$Y ${WIDTH}x$HEIGHT" = "00 1280x800" ] ||
  fail "the window is at $X,$Y and ${WIDTH}x$HEIGHT, not over the whole 1280x800 screen"
second_status=0
timeout 60 wine "$program" /s >>"$work/program.log" 2>&1 || second_status=$?
[ "$second_status" -eq 0 ] || fail "a second /s did not end by itself (status $second_status)"
kill -0 "$run_pid" 2>/dev/null || fail "a second /s ended the first run"
[ "$(run_windows | wc -l)" -eq 1 ] || fail "a second /s showed a window"

# Any key other than the music keys ends the run.
xdotool key x
expect_end "$run_pid" "a key"

# So does a click on the background.
start_run
xdotool mousemove 640 400 click 1
expect_end "$run_pid" "a click"

# And enough mouse moves over it, one after another.
start_run
for step in $(seq 1 20); do
  xdotool mousemove $((100 + step * 40)) $((100 + step * 20))
  if wait_for 1 has_ended "$run_pid"; then
    break
  fi
done
expect_end "$run_pid" "moving the mouse"

echo "run mode under Wine: all checks passed"
