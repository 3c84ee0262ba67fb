#!/usr/bin/env bash
# Runs the screensaver ("canvasfall /s") for MINUTES minutes on a private Xvfb, built with
# AddressSanitizer and UBSan, on the demo pictures and songs with settings that change pictures
# as fast as they allow. Prints the process's resident memory every 30 seconds, then ends it with
# SIGTERM. Fails when the screensaver dies, does not end on SIGTERM, or a sanitizer reports.
# Not part of the test command: run it by hand for as long as you like.
#
#   scripts/soak.sh MINUTES
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

minutes=${1:-}
if ! [[ "$minutes" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/soak.sh MINUTES  (a whole number of minutes, at least 1)" >&2
  exit 2
fi

./scripts/install-deps.sh test

build=build/soak
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANVASFALL_WERROR=ON \
  -DCANVASFALL_SANITIZE=ON -DCANVASFALL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target canvasfall

work=$(mktemp -d)
xvfb_pid=
saver_pid=
cleanup() {
  if [ -n "$saver_pid" ] && kill -0 "$saver_pid" 2>/dev/null; then
    kill -KILL "$saver_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Settings of the soak's own: a new picture every second, painted at the highest speed with a low
# filter (many small regions), in the technique with three passes, with the clock line and music.
mkdir -p "$work/config/Canvasfall" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/config/Canvasfall/Canvasfall.ini" <<'EOF'
[Config]
SetReg=2
Paint=3
Filter=5
Speed=30000
BG=1
Delay=1
MouseSen=20
Music=1
Calendar=1
SoundOff=480
EOF
for picture in "$repo"/data/pictures/*; do
  printf '"%s"\r\n' "$picture" >>"$work/data/List.txt"
done

# Xvfb picks a free display itself and writes its number once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
if ! read -r -t 30 display <"$work/display" || [ -z "$display" ]; then
  echo "soak: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

log="$build/soak-stderr.log"
echo "soak: $minutes min of canvasfall /s on :$display; its error output goes to $log"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" CANVASFALL_DATA_DIR="$work/data" \
  CANVASFALL_SHARE_DIR="$repo/data" ASAN_OPTIONS=detect_leaks=0 \
  UBSAN_OPTIONS=print_stacktrace=1 "$build/startup/canvasfall" /s >"$log" 2>&1 &
saver_pid=$!

rss_mib() {
  awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$saver_pid/status" 2>/dev/null
}

# User and system time of the process in clock ticks: how busy the last interval kept it.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$saver_pid/stat" 2>/dev/null
}
ticks_per_second=$(getconf CLK_TCK)

start=$SECONDS
end=$((start + minutes * 60))
next_report=$((start + 30))
last_ticks=0
first_rss=
peak_rss=0
while [ $SECONDS -lt $end ]; do
  if ! kill -0 "$saver_pid" 2>/dev/null; then
    status=0
    wait "$saver_pid" || status=$?
    saver_pid=
    echo "soak: FAILED: the screensaver ended by itself after $((SECONDS - start)) s" \
      "(exit status $status)." >&2
    tail -n 60 "$log" >&2
    exit 1
  fi
  if [ $SECONDS -ge $next_report ]; then
    rss=$(rss_mib)
    ticks=$(cpu_ticks)
    if [ -n "$rss" ] && [ -n "$ticks" ]; then
      first_rss=${first_rss:-$rss}
      peak_rss=$(awk -v a="$peak_rss" -v b="$rss" 'BEGIN { print (b > a) ? b : a }')
      cpu=$(awk -v t=$((ticks - last_ticks)) -v hz="$ticks_per_second" \
        'BEGIN { printf "%.0f", 100 * t / hz / 30 }')
      last_ticks=$ticks
      elapsed=$((SECONDS - start))
      printf 'soak: %3d:%02d  RSS %s MiB  CPU %s %% of a core\n' $((elapsed / 60)) \
        $((elapsed % 60)) "$rss" "$cpu"
    fi
    next_report=$((next_report + 30))
  fi
  sleep 1
done

last_rss=$(rss_mib)
peak_rss=$(awk -v a="$peak_rss" -v b="${last_rss:-0}" 'BEGIN { print (b > a) ? b : a }')
kill -TERM "$saver_pid"
ended=
for _ in $(seq 1 100); do
  if ! kill -0 "$saver_pid" 2>/dev/null; then
    ended=yes
    break
  fi
  sleep 0.1
done
if [ -z "$ended" ]; then
  echo "soak: FAILED: the screensaver did not end within 10 s of SIGTERM." >&2
  exit 1
fi
status=0
wait "$saver_pid" || status=$?
saver_pid=

echo "soak: RSS after 30 s ${first_rss:-?} MiB, at the end ${last_rss:-?} MiB, peak ${peak_rss} MiB;" \
  "exit status $status on SIGTERM"
if grep -E -q 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
  echo "soak: FAILED: a sanitizer reported:" >&2
  grep -E -A 30 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log" | head -n 80 >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "soak: FAILED: the screensaver ended on SIGTERM with status $status." >&2
  tail -n 60 "$log" >&2
  exit 1
fi
echo "soak: passed."
