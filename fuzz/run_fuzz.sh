#!/usr/bin/env bash
# Builds the fuzz targets with clang in a build folder of their own and runs
# them.
#   run_fuzz.sh build                       configure, build, write the seeds
#   run_fuzz.sh run pcx|tune|inflate|link SECONDS [...]
#                                           fuzz one target that long; further
#                                           arguments go to libFuzzer
# The corpus grows in build-fuzz/corpus/NAME from run to run; a crashing input
# is kept in build-fuzz/artifacts/NAME/. VELOKIN_FUZZ_BUILD_DIR moves the
# build folder, JOBS the build's jobs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELOKIN_FUZZ_BUILD_DIR:-$root/build-fuzz}
# Long enough for the largest picture the loader reads (128 + 64,000 bytes)
# and for files past that limit, and for tunes past the 65,528-byte block.
max_len=66000

build_targets() {
  cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz_pcx fuzz_tune fuzz_inflate fuzz_link fuzz_seeds fuzz_link_seeds \
    velokin_picture velokin_tune
  rm -rf "$build/seeds"
  mkdir -p "$build/seeds/pcx" "$build/seeds/tune" "$build/seeds/inflate" "$build/seeds/link"
  cp "$build/velokin.002" "$build/seeds/pcx/"
  cp "$build/velokin.001" "$build/seeds/tune/"
  "$build/fuzz_seeds" "$build/seeds/tune"
  "$build/fuzz_link_seeds" "$build/seeds/inflate" "$build/seeds/link"
}

run_target() {
  local name=$1 seconds=$2
  shift 2
  case "$name" in
    pcx | tune | inflate | link) ;;
    *) echo "run_fuzz.sh: no fuzz target '$name' (pcx, tune, inflate or link)" >&2; exit 2 ;;
  esac
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
  "$build/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name/" "$@" "$build/corpus/$name" "$build/seeds/$name"
}

case "${1:-}" in
  build) build_targets ;;
  run) shift; run_target "$@" ;;
  *) sed -n '2,11p' "$0" >&2; exit 2 ;;
esac
