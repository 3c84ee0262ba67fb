#!/usr/bin/env bash
# Measures the idle watcher ("canvasfall --idle", which becomes canvasfall-idle in the same
# process) while it waits: its memory and the processor time it uses over a period without input
# (ten minutes unless told otherwise), on an Xvfb of its own with a private settings folder and
# session bus. Not a test; the figures go into the README.
#
#   scripts/measure-idle-watcher.sh BUILD/startup/canvasfall [SECONDS]
set -euo pipefail

program=$(realpath "$1")
seconds=${2:-600}
work=$(mktemp -d)
cleanup() {
  [ -n "${watcher:-}" ] && kill "$watcher" 2>/dev/null || true
  [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/config/Canvasfall" "$work/runtime"
chmod 700 "$work/runtime"
# The longest idle time, so that no run starts while the watcher is measured.
printf '[Config]\r\nSetReg=2\r\nIdleMinutes=120\r\n' > "$work/config/Canvasfall/Canvasfall.ini"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

dbus-daemon --session --nofork --print-address=1 > "$work/bus" 2> /dev/null &
bus=$!
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done

env -i PATH="$PATH" DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")" \
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
  "$program" --idle 2> "$work/watcher.log" &
watcher=$!
sleep 2

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$watcher/stat"; }
start_ticks=$(cpu_ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
if ! kill -0 "$watcher" 2>/dev/null; then
  echo "the watcher ended during the measurement:" >&2
  cat "$work/watcher.log" >&2
  exit 1
fi
end_ticks=$(cpu_ticks)
end_time=$(date +%s.%N)

rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$watcher/status")
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$watcher/status")
own=$(awk '/^RssAnon/ { print $2 }' "/proc/$watcher/status")
pss=$(awk '/^Pss:/ { sum += $2 } END { print sum }' "/proc/$watcher/smaps_rollup")
awk -v t0="$start_ticks" -v t1="$end_ticks" -v hz="$ticks" -v s0="$start_time" -v s1="$end_time" \
    -v rss="$rss" -v peak="$peak" -v pss="$pss" -v own="$own" 'BEGIN {
  cpu = (t1 - t0) / hz; wall = s1 - s0;
  printf "idle watcher over %.0f s without input\n", wall;
  printf "  processor time: %.2f s (%.4f %% of one core)\n", cpu, 100 * cpu / wall;
  printf "  resident memory: %.1f MiB (peak %.1f MiB, proportional %.1f MiB)\n", rss / 1024, peak / 1024, pss / 1024;
  printf "  of which its own (anonymous) memory: %.1f MiB; the rest is shared library pages\n", own / 1024;
}'
sed 's/^/  watcher said: /' "$work/watcher.log"
