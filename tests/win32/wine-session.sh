# Sourced by the Wine tests: a Wine prefix of their own in $work and, unless $display is "none",
# an X server of their own (Xvfb, one 1280x800 screen unless $xvfb_screens names others), both
# ended when the script exits.
# Sets WINEPREFIX and DISPLAY; offers fail, wait_for, file_not_empty and has_ended.
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=
end_session() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap end_session EXIT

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

if [ "${display:-}" = none ]; then
  unset DISPLAY
  wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
  return 0
fi

# Xvfb picks a free display itself and writes its number once it takes clients.
# shellcheck disable=SC2086 # the screens are words of their own
Xvfb -displayfd 3 ${xvfb_screens:--screen 0 1280x800x24} -nolisten tcp 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 30 file_not_empty "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# The prefix is made with the display set, so that Wine's desktop is this X server.
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
