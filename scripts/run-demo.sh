#!/usr/bin/env bash
# Builds Canvasfall and starts the screensaver full screen on the bundled demo pictures and
# songs. Installs what is missing first (Debian packages only, through apt-get).
#
#   ./scripts/run-demo.sh          run the screensaver ("/s")
#   ./scripts/run-demo.sh /c       open the settings dialog on the demo data instead
#
# The settings are your own ($XDG_CONFIG_HOME/Canvasfall/Canvasfall.ini); the picture list is
# written afresh into build/demo-data/ on every start.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

./scripts/install-deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-demo: no display found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "run-demo: start it from a desktop session, or try: xvfb-run -a -s '-screen 0 1280x800x24' $0" >&2
  if ! command -v xvfb-run >/dev/null; then
    echo "run-demo: (xvfb-run comes with: sudo apt-get install xvfb xauth)" >&2
  fi
  exit 1
fi

# Only the programs: the tests, benchmarks and content generators need what the test command
# installs.
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANVASFALL_TESTS=OFF \
  -DCANVASFALL_BENCHMARKS=OFF -DCANVASFALL_TOOLS=OFF >/dev/null
cmake --build build/demo --target canvasfall -j "$(nproc)"

# The demo's picture list: every picture in data/pictures/, one quoted path a line.
demo_data="$repo/build/demo-data"
mkdir -p "$demo_data"
: >"$demo_data/List.txt"
for picture in "$repo"/data/pictures/*; do
  case "${picture,,}" in
  *.bmp | *.gif | *.jpg | *.jpeg | *.png) printf '"%s"\r\n' "$picture" >>"$demo_data/List.txt" ;;
  esac
done

echo "run-demo: $(wc -l <"$demo_data/List.txt") pictures. End the run with any key but N, Q or S, a click beside the picture, or a double-click on it."
export CANVASFALL_DATA_DIR="$demo_data"
export CANVASFALL_SHARE_DIR="$repo/data"
exec ./build/demo/startup/canvasfall "${@:-/s}"
