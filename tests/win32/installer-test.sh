#!/usr/bin/env bash
# Installs Canvasfall-Setup.exe silently in a Wine prefix of its own over a data folder that
# already holds the person's list and one song of their own, then uninstalls it silently: the
# installation puts every file in place and keeps the person's, the uninstallation takes away
# what was installed and leaves the list, the song and the settings. A second installation into
# a folder without a list writes the demo list, which uninstalling removes with the folders it
# leaves empty, unless the person changed it. The installer, the uninstaller and the program
# wear the program's icon.
# Usage: installer-test.sh INSTALLER ICON WORK_FOLDER
set -euo pipefail
installer=$1
icon=$2
work=$3

# No window of the silent installer needs a display.
display=none
source "$(dirname "$0")/wine-session.sh"

folder="$WINEPREFIX/drive_c/Orvanta/Canvasfall"
settings='HKCU\Software\VB and VBA Program Settings\Canvasfall\Config'
desktop='HKCU\Control Panel\Desktop'

# Runs a Windows program and waits until every process it started in the prefix has ended:
# the uninstaller runs on from a copy of itself.
run_to_end() {
  wine "$@" >>"$work/wine.log" 2>&1 || fail "$* exited with status $?"
  timeout 120 wineserver -w || fail "$* did not end within 120 s"
}

registry_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { print $3 }'
}

mkdir -p "$folder"
printf '"C:\\Mine\\cat.jpg"\r\n' >"$folder/List.txt"
printf 'my own song' >"$folder/3.mid"
cp "$folder/List.txt" "$work/List.txt.before"
wine reg add "$settings" /v Paint /t REG_SZ /d 4 /f >>"$work/wine.log" 2>&1
timeout 60 wineserver -w

run_to_end "$installer" /S
installed=(Canvasfall.scr README.txt Uninstall.exe default.jpg preview.png 1.mid 10.mid
  Pictures/cartoon-house.png Pictures/city-at-dusk.jpg Pictures/lake-at-sunset.jpg
  Pictures/pink-flower.jpg Pictures/shapes.bmp)
for file in "${installed[@]}"; do
  [ -s "$folder/$file" ] || fail "$file was not installed"
done
cmp -s "$folder/List.txt" "$work/List.txt.before" || fail "the installer changed the list"
[ "$(cat "$folder/3.mid")" = "my own song" ] || fail "the installer replaced the person's song"
if x86_64-w64-mingw32-objdump -h "$folder/Canvasfall.scr" 2>/dev/null | grep -q debug_info; then
  fail "Canvasfall.scr was installed with its debugging symbols"
fi
[ "$(registry_value "$desktop" SCRNSAVE.EXE)" = 'C:\Orvanta\Canvasfall\Canvasfall.scr' ] ||
  fail "Canvasfall is not the current screensaver"
# A program's icon is kept among its resources picture by picture, as the .ico file has them.
python3 - "$icon" "$installer" "$folder/Uninstall.exe" "$folder/Canvasfall.scr" <<'CHECK' ||
import struct
import sys

icon = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<H", icon, 4)[0]
pictures = []
for index in range(count):
    size, offset = struct.unpack_from("<II", icon, 6 + 16 * index + 8)
    pictures.append(icon[offset:offset + size])
for program in sys.argv[2:]:
    content = open(program, "rb").read()
    if not all(picture in content for picture in pictures):
        sys.exit(f"{program} does not carry the program's icon")
CHECK
  fail "the icon is missing"

run_to_end "$folder/Uninstall.exe" /S
for file in "${installed[@]}"; do
  [ ! -e "$folder/$file" ] || fail "$file was left after uninstalling"
done
[ ! -e "$folder/Installed.ini" ] || fail "the installer's own record was left"
cmp -s "$folder/List.txt" "$work/List.txt.before" || fail "uninstalling changed the list"
[ "$(cat "$folder/3.mid")" = "my own song" ] || fail "uninstalling took the person's song"
[ "$(registry_value "$settings" Paint)" = 4 ] || fail "uninstalling took the settings"
[ -z "$(registry_value "$desktop" SCRNSAVE.EXE)" ] ||
  fail "the current screensaver still names the removed program"
if wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Canvasfall' \
  >/dev/null 2>&1; then
  fail "the uninstaller is still registered"
fi

# A folder with nothing of the person's left in it: the demo list and song go in.
rm "$folder/List.txt" "$folder/3.mid"
run_to_end "$installer" /S
expected=$(printf '"C:\\Orvanta\\Canvasfall\\Pictures\\%s"\r\n' cartoon-house.png \
  city-at-dusk.jpg lake-at-sunset.jpg pink-flower.jpg shapes.bmp)
[ "$(cat "$folder/List.txt")" = "$expected" ] ||
  fail "the demo list is not as expected: $(cat -A "$folder/List.txt")"

# The list it wrote, unchanged, names only pictures the uninstaller deletes: it goes with them,
# and so do the folders it leaves empty, up to the vendor's.
run_to_end "$folder/Uninstall.exe" /S
[ ! -e "$folder/List.txt" ] || fail "uninstalling left the demo list it wrote"
for empty in "$folder/Pictures" "$folder" "$(dirname "$folder")"; do
  [ ! -e "$empty" ] || fail "uninstalling left ${empty#"$WINEPREFIX/"}: $(ls -A "$empty" | tr '\n' ' ')"
done

# A list it wrote that the person changed since, and a picture of their own in its folder, stay.
run_to_end "$installer" /S
printf '"C:\\Orvanta\\Canvasfall\\Pictures\\mine.jpg"\r\n' >>"$folder/List.txt"
cp "$folder/List.txt" "$work/List.txt.changed"
printf 'my own picture' >"$folder/Pictures/mine.jpg"
run_to_end "$folder/Uninstall.exe" /S
cmp -s "$folder/List.txt" "$work/List.txt.changed" || fail "uninstalling took a list the person changed"
[ "$(cat "$folder/Pictures/mine.jpg" 2>/dev/null)" = "my own picture" ] ||
  fail "uninstalling took the person's own picture"
[ ! -e "$folder/Pictures/shapes.bmp" ] || fail "uninstalling left a demo picture beside the person's"
echo "installer: installed, kept the person's files, uninstalled, and left nothing of its own"
