#!/usr/bin/env bash
# Runs "Canvasfall.scr /c" under Wine in a German, a French and an English user interface: the
# dialog's title and captions come in that language from the program's string tables, and in
# English, which has none, exactly as before.
# Usage: setup-dialog-language-test.sh PROGRAM DRIVER WORK_FOLDER
set -euo pipefail
program=$1
driver=$2
work=$3
source "$(dirname "$0")/wine-session.sh"

# A list of one file, so that Close ends the dialog without asking.
folder="$WINEPREFIX/drive_c/Orvanta/Canvasfall"
mkdir -p "$folder"
printf '"C:\\Mine\\cat.jpg"\r\n' >"$folder/List.txt"

# Wine takes the user's interface language from the locale variables when its server starts, so
# each language runs in a server of its own. With LANG alone it stays English (0x409) where the
# system has no such locale installed; LC_ALL is read even then.
check_language() {
  local lang=$1 language=$2
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  LANG=$lang LC_ALL=$lang wine "$program" /c >"$work/program-$lang.log" 2>&1 &
  local program_pid=$!
  LANG=$lang LC_ALL=$lang wine "$driver" captions "$language" >"$work/driver-$lang.log" 2>&1 ||
    fail "$lang: $(cat "$work/driver-$lang.log")"
  wait_for 30 has_ended "$program_pid" || fail "$lang: the program stayed after its dialog closed"
  wait "$program_pid" || fail "$lang: \"/c\" exited with status $?"
}

check_language de_DE.UTF-8 de
check_language fr_FR.UTF-8 fr
check_language en_US.UTF-8 en
echo "settings dialog: German, French and English captions"
