#!/usr/bin/env python3
"""The .scr's full-screen run (/s) under Wine on Xorg with several monitors,
against runs on one monitor, with llvmpipe (run through
`bench/run_bench.sh --monitors`, which builds the programs first):
- the processor time per frame with a 1280 x 720 and an 800 x 600 monitor,
  against the sum of the times on each alone;
- the time from the launch to the aurora on every monitor, against the time
  on the 1280 x 720 monitor alone (the fastest starts: other work on the
  machine only ever makes a start slower);
- on a 320 x 240 monitor, the processor time per second of the run (at most
  60 frames a second) against 60 frames' worth of an unpaced run's frames
  (scene_startup_bench, the program's own frame loop without pacing).
first_frame_watch starts each program and reports its processor time; the
frames are the buffer swaps that Wine's relay trace shows. A figure from a
long run less the same figure from a short run leaves out the start."""
import argparse
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "wine"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from run_bench import figures  # noqa: E402

# tests/wine/harness.py, imported once main has set the build folder it reads.
harness = None

PRIMARY, SECOND = "1280x720+0+0", "800x600+0+0"
BOTH = "1280x720+0+0,800x600+1280+0"
SMALL = "320x240+0+0"
SHORT_SECONDS, LONG_SECONDS = 5, 15
SHORT_FRAMES, LONG_FRAMES = 300, 3300
FRAME_LIMIT = 60


def watched(session, watch, seconds, *command):
    """The watch's figures of a run of the Windows program, and its buffer
    swaps by window (device context)."""
    result = subprocess.run([watch, str(seconds), "wine", *command], env=dict(session.env, **harness.CALL_TRACE),
                            capture_output=True, text=True, errors="replace", timeout=600)
    # The next run starts on a screen without the windows of this one.
    session.end_programs()
    values = figures(result.stdout)
    if values.get("first_frame_ms", -1) < 0:
        raise SystemExit(f"{' '.join(command)} showed no aurora:\n{result.stdout}\n{result.stderr[-2000:]}")
    values["frames"] = max(harness.buffer_swaps_in(result.stderr).values(), default=0)
    return values


def layout_runs(layout, watch, scr, runs):
    """Pairs of a short and a long run of /s on the layout."""
    with harness.WineSession(layout=layout) as session:
        session.trace_calls()
        watched(session, watch, SHORT_SECONDS, scr, "/s")  # warms the caches and the desktop's services
        return [(watched(session, watch, SHORT_SECONDS, scr, "/s"), watched(session, watch, LONG_SECONDS, scr, "/s"))
                for _ in range(runs)]


def cpu_per_frame(pairs):
    """Milliseconds of processor time per frame, the start left out (median)."""
    return statistics.median((long["cpu_ms"] - short["cpu_ms"]) / (long["frames"] - short["frames"])
                             for short, long in pairs)


def cpu_per_second(pairs):
    return statistics.median((long["cpu_ms"] - short["cpu_ms"]) / (LONG_SECONDS - SHORT_SECONDS) / 1000
                             for short, long in pairs)


def frames_per_second(pairs):
    return statistics.median((long["frames"] - short["frames"]) / (LONG_SECONDS - SHORT_SECONDS)
                             for short, long in pairs)


def starts(pairs):
    return sorted(run["first_frame_ms"] for pair in pairs for run in pair)


def fastest_start(pairs):
    return starts(pairs)[0]


def unpaced_cpu_per_frame(watch, bench, runs):
    with harness.WineSession(layout=SMALL) as session:
        session.trace_calls()
        costs = []
        for _ in range(runs):
            short = watched(session, watch, 300, bench, "@launch", str(SHORT_FRAMES))
            long = watched(session, watch, 300, bench, "@launch", str(LONG_FRAMES))
            costs.append((long["cpu_ms"] - short["cpu_ms"]) / (long["frames"] - short["frames"]))
        return statistics.median(costs)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--native-dir", default=os.path.join(ROOT, "build", "native"))
    parser.add_argument("--windows-dir", default=os.path.join(ROOT, "build", "windows"))
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()
    windows_dir = os.path.abspath(options.windows_dir)
    os.environ.update(VELMARIS_BUILD_DIR=windows_dir,
                      VELMARIS_PROBE=os.path.join(windows_dir, "tests", "wine", "winprobe.exe"))
    global harness
    import harness
    watch = os.path.join(os.path.abspath(options.native_dir), "bench", "first_frame_watch")
    scr = os.path.join(windows_dir, "VelmarisSkyScreensaver.scr")
    bench = os.path.join(windows_dir, "bench", "scene_startup_bench.exe")

    print(f"load average at the start: {os.getloadavg()[0]:.2f}; {options.runs} runs of each, "
          f"{SHORT_SECONDS} s and {LONG_SECONDS} s long")
    results = {layout: layout_runs(layout, watch, scr, options.runs) for layout in (PRIMARY, SECOND, BOTH, SMALL)}
    unpaced = unpaced_cpu_per_frame(watch, bench, options.runs)
    print(f"load average at the end: {os.getloadavg()[0]:.2f}\n")

    print("| monitors | frames per second | processor time per frame (ms) | fastest first picture (ms) |")
    print("|---|---:|---:|---:|")
    names = {PRIMARY: "1280 x 720", SECOND: "800 x 600", BOTH: "1280 x 720 + 800 x 600", SMALL: "320 x 240"}
    for layout, pairs in results.items():
        print(f"| {names[layout]} | {frames_per_second(pairs):.1f} | {cpu_per_frame(pairs):.2f} "
              f"| {fastest_start(pairs):.0f} |")
    both, alone = cpu_per_frame(results[BOTH]), cpu_per_frame(results[PRIMARY]) + cpu_per_frame(results[SECOND])
    start_ratio = fastest_start(results[BOTH]) / fastest_start(results[PRIMARY])
    median_ratio = statistics.median(starts(results[BOTH])) / statistics.median(starts(results[PRIMARY]))
    paced, share = cpu_per_second(results[SMALL]), unpaced * FRAME_LIMIT / 1000
    print()
    for layout, pairs in results.items():
        print(f"First pictures on {names[layout]}: {', '.join(f'{start:.0f}' for start in starts(pairs))} ms")
    print(f"Two monitors, processor time per frame over the sum of the two alone: {both:.2f} / {alone:.2f} ms "
          f"= {both / alone:.2f} (goal: at most 1.1)")
    print(f"First picture on both monitors over the first picture on the 1280 x 720 one alone: {start_ratio:.2f} "
          f"(goal: at most 1.2); of the medians {median_ratio:.2f}")
    print(f"320 x 240: processor time per second {paced:.3f} s; unpaced {unpaced:.2f} ms a frame, 60 of them "
          f"{share:.3f} s: {paced / share:.2f} of it (goal: at most 1)")


if __name__ == "__main__":
    main()
