#!/usr/bin/env bash
# Builds the native program and the benchmark programs, then prints the
# figures of the full-screen run on several monitors (Xorg's dummy outputs,
# llvmpipe) and of the frame-rate limit on a small one
# (bench/monitors_native_bench.py):
#   bench/run_monitors_native_bench.sh [--runs N] [--seconds S]
# Run it on an otherwise idle machine: it measures processor time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/native"
cmake --build "$build" --target velmaris_screensaver monitors_native_bench first_frame_watch >/dev/null
python3 -u "$root/bench/monitors_native_bench.py" --build-dir "$build" "$@"
