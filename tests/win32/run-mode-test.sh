#!/usr/bin/env bash
# Runs Canvasfall.scr under Wine on an X server of its own, as a person would meet it: "/s"
# covers the whole screen, paints the picture of the list centred on it (the landscape built into
# it when the list gives nothing), plays on with its songs where there is no sound device, and
# ends on a key, a click or moving the mouse; a second "/s" while one runs ends at once, shows
# nothing and leaves the first alone, unless the display settings' window is open; "/p" lives in
# the host's window and ends with it.
# Usage: run-mode-test.sh PROGRAM PREVIEW_HOST SECOND_INSTANCE_HOST WORK_FOLDER
set -euo pipefail
program=$1
preview_host=$2
second_instance_host=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)

# A Western European system, whose ANSI code page (1252) the list below is written in, with file
# names kept in UTF-8 on the Linux side (C.UTF-8 is the one UTF-8 locale every Debian has).
export LANG=C.UTF-8
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
run_windows() { xdotool search --onlyvisible --name '^Canvasfall$' 2>/dev/null; }
shows_window() { [ -n "$(run_windows)" ]; }

# The data folder: a list in the ANSI code page naming a picture whose name is beyond ASCII, and
# one of the ten songs (the others are missing).
data="$WINEPREFIX/drive_c/Orvanta/Canvasfall"
mkdir -p "$data"
picture_name=$'Bild-\xc3\xbc.bmp' # "Bild-ü.bmp", as Wine keeps names on disk: UTF-8
picture_width=61
picture_height=37
python3 "$here/screen_picture.py" write "$data/$picture_name" "$picture_width" "$picture_height"
printf '"C:\\Orvanta\\Canvasfall\\Bild-\xfc.bmp"\r\n' >"$data/List.txt"
# One note of a quarter of a second.
printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\14\0\220\74\100\140\200\74\100\0\377\57\0' \
  >"$data/1.mid"

# The preview lives in its host's window and ends with it. It shows the built-in picture alone:
# on a registry that has never held a setting it writes none, and it opens neither the list nor
# the picture the list names (their last access stays where it was put, long ago).
settings='HKCU\Software\VB and VBA Program Settings\Canvasfall\Config'
touch -a -d 2001-01-01 "$data/List.txt" "$data/$picture_name"
accessed() { stat -c %X "$data/List.txt" "$data/$picture_name" | tr '\n' ' '; }
accessed_before=$(accessed)
wine "$preview_host" "$(winepath -w "$program")" >"$work/preview.log" 2>&1 ||
  fail "preview: $(cat "$work/preview.log")"
if wine reg query "$settings" >"$work/registry.log" 2>&1; then
  fail "the preview wrote settings: $(cat "$work/registry.log")"
fi
[ "$(accessed)" = "$accessed_before" ] || fail "the preview read the list or its picture"

# The X11 hosts' ways of starting a run are switches outside Windows' table: nothing opens.
for line in "-root" "--delay 7"; do
  # shellcheck disable=SC2086 # the words of the line are arguments of their own
  timeout 60 wine "$program" $line >>"$work/program.log" 2>&1 || fail "\"$line\" ended with status $?"
  shows_window && fail "\"$line\" opened a run"
done
if wine reg query "$settings" >"$work/registry.log" 2>&1; then
  fail "a switch outside the table wrote settings: $(cat "$work/registry.log")"
fi

# Starts a run with the arguments given after "/s" and waits for its window; run_pid is its
# process.
start_run() {
  wine "$program" /s "$@" >>"$work/program.log" 2>&1 &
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

# Covers the whole screen, and a second "/s" leaves it alone: it ends by itself without a window
# titled "Display Properties", and runs beside it with one. Painted as fast as it can be, with the
# music on and no sound device.
start_run --speed 30000 --delay 300 --background 1 --no-clock --music
eval "$(xdotool getwindowgeometry --shell "$(run_windows | head -n 1)")"
[ "$X$Y ${WIDTH}x$HEIGHT" = "00 1280x800" ] ||
  fail "the window is at $X,$Y and ${WIDTH}x$HEIGHT, not over the whole 1280x800 screen"
timeout 180 wine "$second_instance_host" "$(winepath -w "$program")" \
  >"$work/second-instance.log" 2>&1 || fail "second instance: $(cat "$work/second-instance.log")"
kill -0 "$run_pid" 2>/dev/null || fail "a second /s ended the first run"
[ "$(run_windows | wc -l)" -eq 1 ] || fail "a second /s left a window"

# The picture ends up whole and centred, the odd pixel of each margin right and at the bottom.
picture_shown() {
  python3 "$here/screen_picture.py" check "$data/$picture_name" \
    $(((1280 - picture_width) / 2)) $(((800 - picture_height) / 2)) >"$work/check.log" 2>&1
}
wait_for 120 picture_shown || fail "the picture was not painted centred: $(cat "$work/check.log")"

# Any key other than the music keys ends the run.
xdotool key x
expect_end "$run_pid" "a key"

# So does a click on the background, away from the picture in the middle.
start_run
xdotool mousemove 100 100 click 1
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

# With an empty list and no default picture, the landscape built into the program is painted,
# centred, rather than the background alone.
mv "$data/List.txt" "$work/List.txt"
: >"$data/List.txt"
start_run --speed 30000 --delay 300 --background 1 --no-clock --no-music
landscape_shown() {
  python3 "$here/screen_picture.py" landscape $(((1280 - 480) / 2)) $(((800 - 320) / 2)) \
    >"$work/check.log" 2>&1
}
wait_for 120 landscape_shown ||
  fail "the built-in landscape was not painted: $(cat "$work/check.log")"
xdotool key x
expect_end "$run_pid" "a key over the built-in landscape"
mv "$work/List.txt" "$data/List.txt"

echo "run mode under Wine: all checks passed"
