#!/usr/bin/env python3
"""Runs the benchmarks and prints every figure beside its aim.

  bench/report.py BUILD_DIR ASSETS [--window-seconds 20] [--long]

BUILD_DIR holds the release build (gobble and bench/bench_*). Figures:
  - the Google Benchmark programs (engine step, game frame at 80 to 640 aliens, the
    environment from a large configuration, the window frame of the busiest play in the
    software renderer at 450 x 800);
  - how long the process takes to end after its last frame, headless and windowed (SDL's
    offscreen driver with the real renderer and mixer), the median of five runs;
  - RSS after ten minutes of simulated play (`gobble simulate --seconds 600`);
  - with a display (DISPLAY set, or Xvfb installed), 20 s of windowed play with the software
    and the GL renderer (bench/window_play.py), without the developer console as a player
    plays, and the RSS of the same play with the console; --long adds ten minutes of
    windowed play for RSS over time, the autoplay touring every screen and all three
    missions first (`--autoplay-tour`), judged flat from the first minute after everything
    was shown.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import window_play  # noqa: E402

rows = []


def row(figure, measured, aim, ok):
    rows.append((figure, measured, aim, "yes" if ok else ("no" if ok is not None else "-")))


def google_bench(binary, extra=()):
    out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_min_time=0.5", *extra],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["benchmarks"]


def ms(bench):
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench["time_unit"]]
    return bench["cpu_time"] * unit


def exit_ms(gobble, assets, args, env):
    with tempfile.TemporaryDirectory() as data:
        proc = subprocess.Popen([gobble, "--assets", assets, "--data-dir", data, *args], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        seen = [None]

        def read():
            for line in proc.stderr:
                if "[Main] last frame after" in line:
                    seen[0] = time.monotonic()

        reader = threading.Thread(target=read)
        reader.start()
        proc.wait()
        ended = time.monotonic()
        reader.join()
    if proc.returncode != 0 or seen[0] is None:
        raise SystemExit(f"report: {' '.join(args)} failed (exit {proc.returncode})")
    return (ended - seen[0]) * 1000


def max_rss_mb(cmd):
    out = subprocess.run(["/usr/bin/time", "-f", "%M", *cmd], capture_output=True, text=True, check=True)
    return int(out.stderr.strip().splitlines()[-1]) / 1024


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("assets")
    p.add_argument("--window-seconds", type=float, default=20)
    p.add_argument("--long", action="store_true")
    args = p.parse_args()
    gobble = os.path.join(args.build, "gobble")
    bench = os.path.join(args.build, "bench")

    step = google_bench(os.path.join(bench, "bench_engine_step"))[0]
    row("engine step, 1,000 tweened objects and 300 colliders", f"{ms(step):.2f} ms", "-", None)
    series = {}
    for b in google_bench(os.path.join(bench, "bench_game_frame")):
        name, n = b["name"].split("/")[:2]
        series.setdefault(name, {})[int(n)] = ms(b)
    frames = series["BM_GameFrame"]
    for n, t in sorted(frames.items()):
        row(f"game frame, {n} aliens (update only)", f"{t:.2f} ms", "<= 2 ms at 640" if n == 640 else "-",
            t <= 2 if n == 640 else None)
    growth = frames[640] / frames[80]
    row("game frame, 640 aliens over 80", f"{growth:.1f}x", "about 8x (linear)", growth <= 10)
    filling = series.get("BM_GameFrameFilling", {})
    if filling:
        row("game frame, first 600 frames of a field filled at once: " + " / ".join(str(n) for n in sorted(filling)) +
            " aliens", " / ".join(f"{filling[n]:.2f}" for n in sorted(filling)) + " ms", "-", None)
    for b in google_bench(os.path.join(bench, "bench_config_load")):
        if b.get("run_type") == "aggregate" or "/" not in b["name"]:
            continue
        keys = int(b["name"].split("/")[1])
        row(f"environment from {keys:,} keys per profile", f"{ms(b):.0f} ms", "linear", None)
    window = google_bench(os.path.join(bench, "bench_window_frame"))[0]
    row("window frame, busiest play, software, 450x800 (CPU, all threads)", f"{ms(window):.2f} ms", "<= 5 ms",
        ms(window) <= 5)

    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    headless = statistics.median(exit_ms(gobble, args.assets, ["--headless", "--frames", "30"], env)
                                 for _ in range(5))
    row("exit after the last frame, headless", f"{headless:.0f} ms", "<= 50 ms", headless <= 50)
    offscreen = dict(env, SDL_VIDEODRIVER="offscreen")
    windowed = statistics.median(exit_ms(gobble, args.assets, ["--frames", "30"], offscreen) for _ in range(5))
    row("exit after the last frame, window (offscreen driver, mixer)", f"{windowed:.0f} ms", "<= 50 ms",
        windowed <= 50)

    rss = max_rss_mb([gobble, "--assets", args.assets, "simulate", "--seconds", "600", "--seed", "1"])
    row("RSS after 10 minutes of simulated play (peak)", f"{rss:.0f} MB", "-", None)

    display = os.environ.get("DISPLAY")
    xvfb = None
    if not display and shutil.which("Xvfb"):
        # A display of its own, numbered by Xvfb: a window of another program on a shared one
        # takes the focus, and the game measured in the background slows down.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x1024x24", "-nolisten",
                                 "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbered:
            number = numbered.readline().strip()
        if not number:
            raise SystemExit("report: Xvfb did not start")
        display = f":{number}"
    try:
        if display:
            for renderer, aim in (("software", 5), ("opengl", 12)):
                play = window_play.run_once(argparse.Namespace(
                    gobble=gobble, assets=args.assets, renderer=renderer, seconds=args.window_seconds, fps=30,
                    display=display, start_screen=False, console=False))
                name = f"windowed play, {renderer} renderer"
                row(f"{name}: CPU per frame, all threads", f"{play['cpu_ms_per_frame']:.2f} ms", f"<= {aim} ms",
                    play["cpu_ms_per_frame"] <= aim)
                row(f"{name}: frame interval p99", f"{play['interval_p99_ms']:.1f} ms", "<= 35 ms",
                    play["interval_p99_ms"] <= 35)
                row(f"{name}: frames over 34 ms", f"{play['late_percent']:.1f} %", "<= 2 %",
                    play["late_percent"] <= 2)
                if renderer == "software":
                    row(f"{name}: RSS", f"{play['rss_mb']:.0f} MB", "<= 80 MB", play["rss_mb"] <= 80)
                    # The developer console costs its own fonts; what a developer's run holds.
                    dev = window_play.run_once(argparse.Namespace(
                        gobble=gobble, assets=args.assets, renderer=renderer, seconds=args.window_seconds, fps=30,
                        display=display, start_screen=False, console=True))
                    row(f"{name}, with the developer console: RSS", f"{dev['rss_mb']:.0f} MB", "-", None)
                row(f"{name}: exit after the last frame", f"{play['exit_ms']:.0f} ms", "<= 50 ms",
                    play["exit_ms"] <= 50)
            if args.long:
                # The autoplay tours every screen and mission first, then changes mission after each game.
                play = window_play.run_once(argparse.Namespace(
                    gobble=gobble, assets=args.assets, renderer="software", seconds=600, fps=30, display=display,
                    start_screen=False, console=False, tour=True))
                curve = play["rss_by_minute_mb"]
                row("windowed play, 10 minutes: RSS by minute", " ".join(f"{v:.0f}" for v in curve), "-", None)
                first = play["first_seen_s"]
                row("windowed play, 10 minutes: first shown (s)", ", ".join(f"{k} {v:.0f}" for k, v in first.items()),
                    "-", None)
                if play["never_seen"]:
                    row("windowed play, 10 minutes: never shown", ", ".join(play["never_seen"]), "nothing", False)
                late = play.get("rss_since_every_screen_mb")
                if late:
                    since = f"from minute {len(curve) - len(late)}, once every screen was seen"
                else:
                    late = curve[len(curve) // 2:]
                    since = "over the second half (not every screen seen in time)"
                # Flat to +-1 MB: no minute more than a megabyte from the level the run settles at.
                level = statistics.median(late)
                off = max(abs(v - level) for v in late)
                row(f"windowed play, 10 minutes: RSS {since}",
                    f"{max(late) - min(late):.1f} MB apart, within {off:.1f} MB of {level:.1f}", "flat (+-1 MB)",
                    off <= 1)
        else:
            row("windowed play", "no display (set DISPLAY or install xvfb)", "-", None)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()

    width = max(len(r[0]) for r in rows)
    mwidth = max(len(r[1]) for r in rows)
    awidth = max(len(r[2]) for r in rows)
    print(f"{'Figure'.ljust(width)}  {'Measured'.ljust(mwidth)}  {'Aim'.ljust(awidth)}  Met")
    for figure, measured, aim, ok in rows:
        print(f"{figure.ljust(width)}  {measured.ljust(mwidth)}  {aim.ljust(awidth)}  {ok}")


if __name__ == "__main__":
    main()
