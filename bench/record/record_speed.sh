#!/usr/bin/env bash
# How fast velokin_record makes one whole snowfall and melt (3,501 ticks,
# 192.3 s of intro) in each format, on one core: the encoders get one thread
# each, and the figure is CPU time (user + system), which the other work on
# a shared machine disturbs far less than wall time. Prints, per format, the
# median and range over RUNS runs of the times faster than real time, and
# the file's size. Names after RUNS (mkv, mp4, webm, high: .mp4 --quality
# high, fps30: .mp4 --fps 30, big: .mkv at 1440x1080) measure only those
# recordings.
#
#   record_speed.sh [BUILD_DIR [RUNS [NAME...]]]      defaults: build, 3, all
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
wanted=" ${*:-mkv mp4 webm high fps30 big} "
recorder="$build/tools/record/velokin_record"
intro_seconds=$(awk 'BEGIN { printf "%.4f", 3501 * 65536 / 1193182 }')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the CPU seconds of one recording and leaves the file in $work.
cpu_of() {
  /usr/bin/time -f "%U %S" -o "$work/time" "$recorder" --time 12:00:00.00 --threads 1 "$@" > /dev/null
  awk '{ printf "%.2f", $1 + $2 }' "$work/time"
}

# "median (min-max)" of the numbers given.
summary() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1fx (%.1f-%.1f)", m, v[1], v[NR] }'
}

echo "one cycle: 3501 ticks, $intro_seconds s of intro; $runs runs each, encoders on one thread"
printf '%-24s %-22s %-10s %s\n' format "faster than real time" "CPU s" "file size"
for recording in "mkv greeting.mkv" "mp4 greeting.mp4" "webm greeting.webm" "high high.mp4 --quality high" \
  "fps30 fps30.mp4 --fps 30" "big big.mkv --size 1440x1080"; do
  read -r key name option value <<< "$recording"
  [[ $wanted == *" $key "* ]] || continue
  speeds=()
  cpus=()
  for _ in $(seq "$runs"); do
    cpu=$(cpu_of ${option:+$option $value} "$work/$name")
    cpus+=("$cpu")
    speeds+=("$(awk -v c="$cpu" -v s="$intro_seconds" 'BEGIN { printf "%.2f", s / c }')")
  done
  bytes=$(stat -c %s "$work/$name")
  label="${name#*.}${value:+ $option $value}"
  printf '%-24s %-22s %-10s %s\n' "$label" "$(summary "${speeds[@]}")" "$(printf '%s\n' "${cpus[@]}" | sort -g | tr '\n' ' ')" \
    "$(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1e6 }')"
  rm -f "$work/$name"
done
