#!/usr/bin/env bash
# Builds the native program and the pacing benchmark, then prints its figures
# for a hosted 1280 x 720 run on Xvfb with llvmpipe:
#   bench/run_pacing_bench.sh [seconds per case, default 60]
# Run it on an otherwise idle machine: it measures processor time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/native"
cmake --build "$build" --target velmaris_screensaver pacing_bench >/dev/null
VELMARIS_XVFB_GEOMETRY=1280x720x24 "$root/tests/support/with_xvfb.sh" "$build/bench/pacing_bench" "${1:-60}"
