#!/usr/bin/env bash
# Measures the idle watcher ("canvasfall --idle", which becomes canvasfall-idle in the same
# process) while it waits: its memory and the processor time it uses over a period without input
# (ten minutes unless told otherwise), with a private settings folder, on a display of its own:
# an Xvfb with a private session bus (the watcher offers its screensaver service there), or with
# --wayland a headless sway (as the user canvasfall-test when run as root, since sway refuses
# root). Not a test; the figures go into the README.
#
#   scripts/measure-idle-watcher.sh [--wayland] BUILD/startup/canvasfall [SECONDS]
set -euo pipefail

wayland=false
if [ "${1:-}" = "--wayland" ]; then
  wayland=true
  shift
fi
program=$(realpath "$1")
seconds=${2:-600}
work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
  [ -n "${launcher:-}" ] && kill "$launcher" 2>/dev/null || true
  [ -n "${watcher:-}" ] && kill "$watcher" 2>/dev/null || true
  [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  [ -n "${sway:-}" ] && kill -- "-$sway" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/config/Canvasfall" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"
# The longest idle time, so that no run starts while the watcher is measured.
printf '[Config]\r\nSetReg=2\r\nIdleMinutes=120\r\n' > "$work/config/Canvasfall/Canvasfall.ini"
# Copies beside each other, where the user of the Wayland measurement can read them.
cp "$program" "$(dirname "$program")/canvasfall-idle" "$work/bin/"

as_user=()
if $wayland; then
  if [ "$(id -u)" -eq 0 ]; then
    id canvasfall-test > /dev/null 2>&1 || useradd --system --user-group --no-create-home \
      --home-dir /nonexistent --shell /usr/sbin/nologin canvasfall-test
    chown -R canvasfall-test: "$work/config" "$work/runtime"
    as_user=(runuser -u canvasfall-test --)
  fi
  printf 'output HEADLESS-1 resolution 1280x800\n' > "$work/sway.config"
  setsid "${as_user[@]}" env -i PATH="$PATH" XDG_RUNTIME_DIR="$work/runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.config" > "$work/sway.log" 2>&1 &
  sway=$!
  for _ in $(seq 100); do
    socket=$(find "$work/runtime" -maxdepth 1 -name 'wayland-[0-9]' -printf '%f\n' | head -n1)
    [ -n "$socket" ] && break
    sleep 0.1
  done
  [ -n "$socket" ] || { cat "$work/sway.log" >&2; exit 1; }
  display_variables=(WAYLAND_DISPLAY="$socket")
else
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  dbus-daemon --session --nofork --print-address=1 > "$work/bus" 2> /dev/null &
  bus=$!
  for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
  display_variables=(DISPLAY=":$(head -n1 "$work/display")"
    DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")")
fi

"${as_user[@]}" env -i PATH="$PATH" "${display_variables[@]}" \
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
  "$work/bin/canvasfall" --idle 2> "$work/watcher.log" &
launcher=$!
sleep 2
# runuser stays as the watcher's parent; the watcher is the process that runs canvasfall-idle.
watcher=$(pgrep -n -f "^$work/bin/canvasfall" || true)
if [ -z "$watcher" ]; then
  echo "the watcher did not start:" >&2
  cat "$work/watcher.log" >&2
  exit 1
fi

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$watcher/stat"; }
# Each time the watcher wakes up it switches in and out once: none means it slept throughout.
wakeups() { awk '/ctxt_switches/ { sum += $2 } END { print sum }' "/proc/$watcher/status"; }
start_ticks=$(cpu_ticks)
start_wakeups=$(wakeups)
start_time=$(date +%s.%N)
sleep "$seconds"
if ! kill -0 "$watcher" 2>/dev/null; then
  echo "the watcher ended during the measurement:" >&2
  cat "$work/watcher.log" >&2
  exit 1
fi
end_ticks=$(cpu_ticks)
end_wakeups=$(wakeups)
end_time=$(date +%s.%N)

rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$watcher/status")
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$watcher/status")
own=$(awk '/^RssAnon/ { print $2 }' "/proc/$watcher/status")
pss=$(awk '/^Pss:/ { sum += $2 } END { print sum }' "/proc/$watcher/smaps_rollup")
awk -v t0="$start_ticks" -v t1="$end_ticks" -v hz="$ticks" -v s0="$start_time" -v s1="$end_time" \
    -v rss="$rss" -v peak="$peak" -v pss="$pss" -v own="$own" \
    -v wakeups="$((end_wakeups - start_wakeups))" 'BEGIN {
  cpu = (t1 - t0) / hz; wall = s1 - s0;
  printf "idle watcher over %.0f s without input\n", wall;
  printf "  processor time: %.2f s (%.4f %% of one core), %d wake-ups\n", cpu, 100 * cpu / wall, wakeups;
  printf "  resident memory: %.1f MiB (peak %.1f MiB, proportional %.1f MiB)\n", rss / 1024, peak / 1024, pss / 1024;
  printf "  of which its own (anonymous) memory: %.1f MiB; the rest is shared library pages\n", own / 1024;
}'
echo "  largest resident mappings (KiB):"
awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 } /^Rss:/ { rss[name == "" ? "[anonymous]" : name] += $2 }
  END { for (n in rss) if (rss[n] > 0) printf "%8d  %s\n", rss[n], n }' "/proc/$watcher/smaps" \
  | sort -rn | head -n 8 | sed 's/^/  /'
sed 's/^/  watcher said: /' "$work/watcher.log"
