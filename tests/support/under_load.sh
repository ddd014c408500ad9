#!/usr/bin/env bash
# Runs a command again and again beside one busy loop per core, the way a
# shared machine looks while others compile: the real-program tests must pass
# there too. Prints one line a run and a count at the end; fails when any
# run failed.
#
#   tests/support/under_load.sh RUNS COMMAND [ARGUMENT...]
set -uo pipefail

if [ $# -lt 2 ]; then
  sed -n '2,7p' "$0" >&2
  exit 2
fi
runs=$1
shift

busy=()
stop_load() {
  if [ ${#busy[@]} -gt 0 ]; then
    kill "${busy[@]}" 2>/dev/null
    wait "${busy[@]}" 2>/dev/null
  fi
}
trap stop_load EXIT
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  busy+=($!)
done

failed=0
log=$(mktemp)
for run in $(seq "$runs"); do
  start=$(date +%s)
  if "$@" >"$log" 2>&1; then
    echo "run $run: passed ($(($(date +%s) - start)) s)"
  else
    failed=$((failed + 1))
    echo "run $run: FAILED ($(($(date +%s) - start)) s)"
    sed 's/^/    /' "$log"
  fi
done
rm -f "$log"
echo "$((runs - failed)) of $runs runs passed beside $(nproc) busy loops"
[ "$failed" -eq 0 ]
