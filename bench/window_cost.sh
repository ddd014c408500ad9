#!/usr/bin/env bash
# What the real program costs in a real window, left to its defaults, over
# 20 seconds and five runs: CPU as a share of one core, peak resident memory,
# threads, and the time to its first frame; median and range.
#   bench/window_cost.sh [VELOKIN [SECONDS [RUNS [WIDTHxHEIGHT]]]]
# VELOKIN defaults to build/velokin; its data files must lie next to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/velokin}
if [ ! -x "$program" ]; then
  echo "window_cost.sh: no program at $program (build it first: make run or cmake --build build)" >&2
  exit 1
fi
exec python3 "$root/bench/window_cost.py" "$program" "${@:2}"
