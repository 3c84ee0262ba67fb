#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan included) and runs each one
# for SECONDS (default 300), starting from the seeds in tests/fuzz/corpus. What a run learns is
# kept in build/fuzz/corpus for the next run; the seeds are never changed. An input that makes a
# target fail is saved in build/fuzz/artifacts, and the script ends with a failure naming it.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number of seconds per target, at least 1)" >&2
  exit 2
fi

./scripts/install-deps.sh test

build=build/fuzz
jobs=$(nproc)

# target, seed folder, dictionary
targets=(
  "fuzz_picture_list picture_list picture_list.dict"
  "fuzz_settings settings settings.dict"
  "fuzz_midi_file_check midi midi.dict"
  "fuzz_midi_agreement midi midi.dict"
  "fuzz_natural_order natural_order natural_order.dict"
  "fuzz_command_line command_line command_line.dict"
  "fuzz_web_address web_address web_address.dict"
  "fuzz_midi_song_length midi midi.dict"
  "fuzz_hold_list hold_list hold_list.dict"
  "fuzz_jpeg_frame jpeg_frame jpeg_frame.dict"
)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCANVASFALL_FUZZ=ON -DCANVASFALL_WERROR=ON -DCANVASFALL_BENCHMARKS=OFF >/dev/null
names=()
for entry in "${targets[@]}"; do
  read -r name _ <<<"$entry"
  names+=("$name")
done
cmake --build "$build" -j "$jobs" --target "${names[@]}"

mkdir -p "$build/artifacts"
failed=()
for entry in "${targets[@]}"; do
  read -r name seeds dictionary <<<"$entry"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  log="$build/$name.log"
  echo "== $name: ${seconds} s"
  # The first folder receives what the run learns; the seeds are only read.
  if UBSAN_OPTIONS=print_stacktrace=1 "$build/tests/fuzz/$name" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -dict="tests/fuzz/$dictionary" \
    -artifact_prefix="$build/artifacts/$name-" "$corpus" "tests/fuzz/corpus/$seeds" >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log" | sed 's/^/   /'
  else
    # Without libFuzzer's progress lines: the target's own words and the sanitizer's report.
    grep -v -E '^#[0-9]+' "$log" | tail -n 60
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}. The inputs are in $build/artifacts;" \
    "run a target on one to see it again, e.g. $build/tests/fuzz/${failed[0]} FILE." >&2
  exit 1
fi
echo "Fuzzing found nothing in ${seconds} s per target."
