#!/usr/bin/env bash
# Every command-line option that XScreenSaver's settings dialog can add from canvasfall.xml
# must be accepted by canvasfall: an option it rejected would make XScreenSaver restart the
# program again and again. Runs canvasfall once, on Qt's offscreen platform, with all of them
# (each slider at its lowest, default and highest value); a rejected option ends the program
# at once with status 2, an accepted set leaves it painting until it is stopped.
#
# Usage: check-option-description.sh CANVASFALL_EXE OPTION_XML
# Exit status 77 (skipped) when canvasfall has not been built.
set -euo pipefail

canvasfall=$1 xml=$2
if [ -z "$canvasfall" ] || [ ! -x "$canvasfall" ]; then
  echo "SKIP: canvasfall is not built yet"
  exit 77
fi

arguments=()
while read -r choice; do
  # shellcheck disable=SC2206 # an arg-set such as "--technique 3" is two arguments
  arguments+=($choice)
done < <(grep -o 'arg-set="[^"]*"' "$xml" | sed 's/^arg-set="\(.*\)"$/\1/')
while read -r number; do
  option=$(sed -n 's/.* arg="\([^"%]*\)%".*/\1/p' <<<"$number")
  for bound in low default high; do
    value=$(sed -n "s/.* $bound=\"\([^\"]*\)\".*/\1/p" <<<"$number")
    # shellcheck disable=SC2206
    arguments+=($option "$value")
  done
done < <(tr '\n' ' ' <"$xml" | grep -o '<number[^>]*>')

if [ ${#arguments[@]} -lt 14 ]; then
  echo "FAIL: found only ${#arguments[@]} arguments in $xml: ${arguments[*]}"
  exit 1
fi
echo "canvasfall ${arguments[*]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$scratch/config CANVASFALL_DATA_DIR=$scratch/data \
  timeout 3 "$canvasfall" "${arguments[@]}" >"$scratch/out" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
  cat "$scratch/out"
  echo "FAIL: canvasfall ended with status $status instead of painting until stopped"
  exit 1
fi
echo "canvasfall accepts every option of $(basename "$xml")."
