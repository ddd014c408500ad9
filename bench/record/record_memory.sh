#!/usr/bin/env bash
# The recorder's peak resident memory (VmHWM, as /usr/bin/time reports it)
# for a short recording and for an hour of intro (65,543 ticks) in one
# format, so a memory that grows with the length shows as a difference.
#
#   record_memory.sh [BUILD_DIR [EXTENSION]]      defaults: build, mkv
set -euo pipefail

build=$(realpath "${1:-build}")
extension=${2:-mkv}
recorder="$build/tools/record/velokin_record"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ticks in 364 65543; do
  /usr/bin/time -f "%M %e" -o "$work/time" "$recorder" --time 12:00:00.00 --ticks "$ticks" "$work/m.$extension" > /dev/null
  read -r kb seconds < "$work/time"
  printf '%6d ticks (%7.1f s of intro): peak resident %6.1f MB, %s s, file %.1f MB\n' "$ticks" \
    "$(awk -v t="$ticks" 'BEGIN { print t * 65536 / 1193182 }')" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" \
    "$seconds" "$(awk -v b="$(stat -c %s "$work/m.$extension")" 'BEGIN { print b / 1e6 }')"
  rm -f "$work/m.$extension"
done
