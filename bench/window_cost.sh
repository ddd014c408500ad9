#!/usr/bin/env bash
# What the real program costs in a real window over 20 seconds: CPU as a
# share of one core, peak resident memory, and the time to its first frame.
#   bench/window_cost.sh [VELOKIN [SECONDS]]
# VELOKIN defaults to build/velokin; its data files must lie next to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/velokin}
seconds=${2:-20}
if [ ! -x "$program" ]; then
  echo "window_cost.sh: no program at $program (build it first: make run or cmake --build build)" >&2
  exit 1
fi
exec python3 "$root/scripts/window_cost.py" "$program" "$seconds"
