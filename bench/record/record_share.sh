#!/usr/bin/env bash
# What a shared recording of one whole cycle (3,501 ticks, 192.3 s) comes to,
# over RUNS snowfalls (a different seed each): the default .mp4's size, its
# RGB PSNR against the lossless master scaled the same way and the colour
# error of the small saturated details (record_quality.py, every 5th frame,
# as FFmpeg's own conversion and as a bilinear player fills in the halved
# colour), and the master's speed in CPU time on one encoder thread. Prints
# each run, then median (min-max). Needs python3-numpy.
#
#   record_share.sh [BUILD_DIR [RUNS [OPTIONS...]]]    defaults: build, 3; OPTIONS go to the .mp4
#
# SHARE_RECORDER=path makes the .mp4 with another recorder (an older build,
# for a before and after) against the same masters.
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
recorder="$build/tools/record/velokin_record"
quality="$(dirname "$(realpath "$0")")/record_quality.py"
intro_seconds=$(awk 'BEGIN { printf "%.4f", 3501 * 65536 / 1193182 }')
seeds=(12:00:00.00 18:30:00.00 07:15:30.50 23:59:00.00 03:03:03.03 15:45:10.10 09:00:00.00)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

summary() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f (%.2f-%.2f)", m, v[1], v[NR] }'
}

# The share of a detail's pixels off by more than 24 levels, from
# record_quality.py's line for it.
share_off() {
  sed -n "s/^  $1.* \([0-9.]*\) % off.*/\1/p" "$2"
}

declare -a sizes psnrs speeds tinsel baubles window text btinsel bbaubles bwindow btext bpsnrs
for i in $(seq 0 $((runs - 1))); do
  seed=${seeds[$((i % ${#seeds[@]}))]}
  /usr/bin/time -f "%U %S" -o "$work/time" "$recorder" --time "$seed" --threads 1 "$work/master.mkv" > /dev/null
  cpu=$(awk '{ print $1 + $2 }' "$work/time")
  speeds+=("$(awk -v c="$cpu" -v s="$intro_seconds" 'BEGIN { printf "%.2f", s / c }')")
  "${SHARE_RECORDER:-$recorder}" --time "$seed" "$@" "$work/share.mp4" > /dev/null
  sizes+=("$(awk -v b="$(stat -c %s "$work/share.mp4")" 'BEGIN { printf "%.2f", b / 1e6 }')")
  "$quality" "$work/master.mkv" "$work/share.mp4" > "$work/near"
  "$quality" "$work/master.mkv" "$work/share.mp4" --chroma bilinear > "$work/bilinear"
  psnrs+=("$(awk '/RGB PSNR/ { print $3 }' "$work/near")")
  bpsnrs+=("$(awk '/RGB PSNR/ { print $3 }' "$work/bilinear")")
  tinsel+=("$(share_off tinsel "$work/near")")
  baubles+=("$(share_off baubles "$work/near")")
  window+=("$(share_off window "$work/near")")
  text+=("$(share_off text "$work/near")")
  btinsel+=("$(share_off tinsel "$work/bilinear")")
  bbaubles+=("$(share_off baubles "$work/bilinear")")
  bwindow+=("$(share_off window "$work/bilinear")")
  btext+=("$(share_off text "$work/bilinear")")
  echo "seed $seed: .mp4 ${sizes[-1]} MB, RGB PSNR ${psnrs[-1]} dB (bilinear ${bpsnrs[-1]}), master ${speeds[-1]}x real time"
done
echo "over $runs runs, median (min-max):"
echo "  .mp4 size              $(summary "${sizes[@]}") MB"
echo "  RGB PSNR               $(summary "${psnrs[@]}") dB; bilinear colour $(summary "${bpsnrs[@]}") dB"
echo "  off by > 24 levels, %  tinsel $(summary "${tinsel[@]}"), baubles $(summary "${baubles[@]}"), window light $(summary "${window[@]}"), text $(summary "${text[@]}")"
echo "    bilinear colour, %   tinsel $(summary "${btinsel[@]}"), baubles $(summary "${bbaubles[@]}"), window light $(summary "${bwindow[@]}"), text $(summary "${btext[@]}")"
echo "  master speed           $(summary "${speeds[@]}")x real time (CPU time, one encoder thread)"
