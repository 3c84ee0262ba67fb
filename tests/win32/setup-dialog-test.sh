#!/usr/bin/env bash
# Runs "Canvasfall.scr /c" under Wine on an X server of its own: the settings dialog opens over a
# list of one file and one folder, the driver reads the list's count, adds a folder through Add
# Folder, excludes a folder inside it through Exclude Folder and works the other controls, finding each change in the registry the moment it was
# made, then Restore Settings, which writes the first-run values and keeps the sound-off time and
# the three switches; Close with an empty list asks first. "/c:HWND" belongs to that window. "/a"
# ends quietly where the system has no password dialog.
# Usage: setup-dialog-test.sh PROGRAM DRIVER WORK_FOLDER
set -euo pipefail
program=$1
driver=$2
work=$3
source "$(dirname "$0")/wine-session.sh"

settings='HKCU\Software\VB and VBA Program Settings\Canvasfall\Config'

# The value of a setting as reg.exe lists it: "    Name    REG_SZ    text".
setting() {
  wine reg query "$settings" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" 'tolower($1) == tolower(name) && $2 == "REG_SZ" { print $3 }'
}

expect_setting() {
  local actual
  actual=$(setting "$1")
  [ "$actual" = "$2" ] || fail "$1 is \"$actual\" in the registry, not \"$2\""
}

# A list of one file and one folder, for the count; a Fit stored before the dialog opens, so
# that its box shows the store and not what a missing key reads.
folder="$WINEPREFIX/drive_c/Orvanta/Canvasfall"
mkdir -p "$folder/Holiday/Junk"
printf '"C:\\Mine\\cat.jpg"\r\n"C:\\Orvanta\\Canvasfall\\Holiday"\r\n' >"$folder/List.txt"
wine reg add "$settings" /v Fit /t REG_SZ /d 0 /f >"$work/reg.log" 2>&1 ||
  fail "Fit could not be stored: $(cat "$work/reg.log")"

wine "$program" /c >"$work/program.log" 2>&1 &
program_pid=$!
wine "$driver" >"$work/driver.log" 2>&1 || fail "the driver: $(cat "$work/driver.log")"
wait_for 30 has_ended "$program_pid" || fail "the program stayed after its dialog closed"
wait "$program_pid" || fail "\"/c\" exited with status $?"

while read -r key value; do
  expect_setting "$key" "$value"
done <<'VALUES'
SetReg 2
Paint 1
BG 1
Speed 24080
Filter 100
Delay 5
MouseSen 4
MIDI5 1
Calendar 0
Music 1
SoundOff 10
Fit 1
Shuffle 1
AllScreens 0
MinPictureSize 0
VALUES

# Exclude Folder wrote the folder in the list's format, beside the list.
excluded=$(cat "$folder/Excluded.txt" 2>/dev/null || echo "(no file)")
[ "$excluded" = $'"C:\\Orvanta\\Canvasfall\\Holiday\\Junk"\r' ] ||
  fail "Excluded.txt holds \"$excluded\", not the excluded folder"

# "/c:HWND" belongs to that window; the driver makes one and starts the program over it.
wine "$driver" owned "$(winepath -w "$program")" >"$work/owned.log" 2>&1 ||
  fail "the owned dialog: $(cat "$work/owned.log")"

wine "$program" /a >"$work/password.log" 2>&1 &
password_pid=$!
wait_for 60 has_ended "$password_pid" || fail "\"/a\" did not end"
wait "$password_pid" || fail "\"/a\" exited with status $?"
echo "settings dialog: every change was stored"
