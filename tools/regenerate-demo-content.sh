#!/usr/bin/env bash
# Rebuilds the bundled demo content in data/: the pictures, default.jpg, preview.png and the
# songs 1.mid .. 10.mid; the Windows icon, packaging/windows/Canvasfall.ico, and the Linux
# desktop's, packaging/icons/hicolor/. The generators
# are deterministic, so an unchanged generator gives byte-identical files. Usage: tools/regenerate-demo-content.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/demo-content}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCANVASFALL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target make-demo-pictures make-demo-songs make-icon -j 2

"$build/tools/make-demo-pictures/make-demo-pictures" data
"$build/tools/make-demo-songs/make-demo-songs" data
app_id=$(sed -n 's/^set(CANVASFALL_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
rm -rf packaging/icons/hicolor
"$build/tools/make-icon/make-icon" packaging/windows/Canvasfall.ico packaging/icons/hicolor "$app_id"
du -ch data/*.jpg data/*.png data/*.mid data/pictures/* | tail -n 1
