#!/usr/bin/env bash
# Builds the soak with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize (or VELOKIN_SANITIZE_BUILD_DIR) and runs it. Any sanitizer
# report ends the run with a failure. VELOKIN_SOAK_ITERATIONS sets the length
# (1,000,000 by default).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VELOKIN_SANITIZE_BUILD_DIR:-$root/build-sanitize}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELOKIN_SANITIZE=ON
cmake --build "$build" -j "$(nproc)" --target soak_tests
# AddressSanitizer holds freed blocks back to catch late uses; a small hold
# lets the resident size settle early instead of climbing to the default
# 256 MB, so its flatness means something.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:quarantine_size_mb=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
time "$build/tests/soak/soak_tests"
