#!/usr/bin/env python3
"""The native program's full-screen run (velmaris-sky /s with its default
options) on Xorg's dummy outputs with several monitors, against runs on one
monitor, with llvmpipe (run through bench/run_monitors_native_bench.sh,
which builds the programs first):
- the processor time per frame with a 1280 x 720 and an 800 x 600 monitor,
  against the sum of the times on each alone;
- the time from the launch to the aurora on every monitor, against the time
  on the 1280 x 720 monitor alone (the fastest starts: other work on the
  machine only ever makes a start slower);
- on a 320 x 240 monitor, the processor time per second of the run against
  60 frames' worth of the unpaced program's frames (a hosted run with
  -delay 0 in a 320 x 240 window of the benchmark's own: the frame-rate
  limit paces full-screen runs only); and a hosted run paced to 60 frames a
  second by its -delay, which tells the cost of pacing a frame from the cost
  of the full-screen run.
monitors_native_bench counts the frames the X server receives in each of the
program's windows and reads the program's processor time, from the 30th
frame on (the start left out); first_frame_watch times the starts. Every run
has an X server of its own; the cases take turns, so that a change of the
machine's load falls on all of them."""
import argparse
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from run_bench import figures  # noqa: E402
# The layouts and the frame-rate limit of the benchmark under Wine.
from monitors_bench import BOTH, FRAME_LIMIT, PRIMARY, SECOND, SMALL  # noqa: E402

WITH_MONITORS = os.path.join(ROOT, "tests", "support", "with_xorg_monitors.sh")
DEFAULT_DELAY_MICROSECONDS = 30000
HOSTED_PACED_DELAY = 1000000 // FRAME_LIMIT
# The program runs on after its first picture until this many seconds from
# the launch.
WATCH_SECONDS = 2


class Case:
    def __init__(self, name, layout, hosted=False, options=()):
        self.name, self.layout, self.hosted, self.options = name, layout, hosted, list(options)
        self.runs = []
        self.starts = []

    def median(self, field):
        return statistics.median(run[field] for run in self.runs)


def on_monitors(layout, *command):
    """The figures a command prints on an X server of its own with the
    monitors of the layout."""
    result = subprocess.run([WITH_MONITORS, layout, *command], capture_output=True, text=True, errors="replace",
                            timeout=600)
    values = figures(result.stdout)
    if result.returncode != 0 or not values:
        raise SystemExit(f"{' '.join(command)} on {layout} failed ({result.returncode}):\n"
                         f"{result.stdout}\n{result.stderr[-2000:]}")
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "native"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10)
    options = parser.parse_args()
    build = os.path.abspath(options.build_dir)
    program = os.path.join(build, "velmaris-sky")
    bench = os.path.join(build, "bench", "monitors_native_bench")
    watch = os.path.join(build, "bench", "first_frame_watch")

    primary, second, both, small = (Case("1280 x 720", PRIMARY), Case("800 x 600", SECOND),
                                    Case("1280 x 720 + 800 x 600", BOTH), Case("320 x 240", SMALL))
    small_limit = Case("320 x 240, `-delay 0`", SMALL, options=("-delay", "0"))
    unpaced = Case("320 x 240, hosted, `-delay 0` (unpaced)", SMALL, hosted=True, options=("-delay", "0"))
    # Paced by the delay to the limit's rate, to tell the cost of pacing from
    # that of the full-screen run.
    hosted_paced = Case(f"320 x 240, hosted, `-delay {HOSTED_PACED_DELAY}`", SMALL, hosted=True,
                        options=("-delay", str(HOSTED_PACED_DELAY)))
    cases = [primary, second, both, small, small_limit, unpaced, hosted_paced]
    started = [primary, second, both, small]

    print(f"load average at the start: {os.getloadavg()[0]:.2f}; {options.runs} runs of each case, frames and "
          f"processor time over {options.seconds:g} s from the 30th frame on")
    on_monitors(PRIMARY, watch, str(WATCH_SECONDS), program, "/s")  # warms the caches
    for _ in range(options.runs):
        for case in cases:
            hosted = ["--hosted"] if case.hosted else []
            case.runs.append(on_monitors(case.layout, bench, *hosted, str(options.seconds), *case.options))
        for case in started:
            case.starts.append(on_monitors(case.layout, watch, str(WATCH_SECONDS), program, "/s")["first_frame_ms"])
    print(f"load average at the end: {os.getloadavg()[0]:.2f}\n")

    print("| run | frames per second | processor time per second | processor time per frame | fastest first picture |")
    print("|---|---:|---:|---:|---:|")
    for case in cases:
        start = f"{min(case.starts):.0f} ms" if case.starts else "-"
        print(f"| {case.name} | {case.median('frames_per_second'):.1f} | {case.median('processor_per_second'):.3f} s "
              f"| {case.median('processor_ms_per_frame'):.2f} ms | {start} |")

    limit_interval = max(DEFAULT_DELAY_MICROSECONDS / 1e6, 1 / FRAME_LIMIT)
    print(f"\n/s with its default options waits -delay {DEFAULT_DELAY_MICROSECONDS} us, at least 1/{FRAME_LIMIT} s, "
          f"from one frame's start to the next: at most {1 / limit_interval:.1f} frames a second, below the limit of "
          f"{FRAME_LIMIT}; the processor time per frame compares all the same.")
    print(f"Two monitors: every window drew every frame: {both.median('fewest_frames'):.0f} frames in the fewest "
          f"against {both.median('frames'):.0f} on the primary one (medians).")
    together = both.median("processor_ms_per_frame")
    alone = primary.median("processor_ms_per_frame") + second.median("processor_ms_per_frame")
    start_ratio = min(both.starts) / min(primary.starts)
    share = unpaced.median("processor_ms_per_frame") * FRAME_LIMIT / 1000
    for case in started:
        print(f"First pictures on {case.name}: {', '.join(f'{start:.0f}' for start in sorted(case.starts))} ms")
    print(f"Two monitors, processor time per frame over the sum of the two alone: {together:.2f} / {alone:.2f} ms "
          f"= {together / alone:.2f} (goal: at most 1.1)")
    print(f"First picture on both monitors over the first picture on the 1280 x 720 one alone: "
          f"{min(both.starts):.0f} / {min(primary.starts):.0f} ms = {start_ratio:.2f} (goal: at most 1.2); the medians: "
          f"{statistics.median(both.starts):.0f} / {statistics.median(primary.starts):.0f} ms = "
          f"{statistics.median(both.starts) / statistics.median(primary.starts):.2f}")
    for case in (small, small_limit):
        paced = case.median("processor_per_second")
        print(f"{case.name}: processor time per second {paced:.3f} s; unpaced "
              f"{unpaced.median('processor_ms_per_frame'):.2f} ms a frame, {FRAME_LIMIT} of them {share:.3f} s: "
              f"{paced / share:.2f} of it (goal: at most 1)")
    print(f"Hosted on 320 x 240, a frame paced to {FRAME_LIMIT} a second against an unpaced one: "
          f"{hosted_paced.median('processor_ms_per_frame'):.2f} / {unpaced.median('processor_ms_per_frame'):.2f} ms")


if __name__ == "__main__":
    main()
