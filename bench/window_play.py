#!/usr/bin/env python3
"""Plays the game in a window with the autoplay and reports what the run cost.

  bench/window_play.py GOBBLE ASSETS [--renderer software|opengl] [--seconds 20] [--fps 30]
                       [--runs 1] [--display :N] [--start-screen] [--console] [--tour | --no-tour]
                       [--log FILE]

Needs a display: the X server named by --display or DISPLAY (Xvfb will do). Vsync is
off. The run starts a game at once (the developer shell's "play") and lets the autoplay
play it; --start-screen leaves the game on its start screen instead. The shell runs
without the on-screen developer console, so the run holds what a player's game holds;
--console shows the console as a developer's run does. --tour (the default for runs of two
minutes or more) starts on the start screen with every mission unlocked and lets the
autoplay tour every screen (`--autoplay-tour`: the settings, each language, the mission
choice, the lottery and its spin, play with a pause, the revive video, the game-over
screen) and then change missions after every game. For each run prints one JSON line: CPU
per frame of the whole process (from the game's own "[Engine] ..." summary), the frame
intervals, RSS at the end and its growth over the last three quarters of the run, and how
long the process took to end after its last frame; a run of two minutes or more adds RSS
by minute, when each screen and mission was first shown (from the game's log lines), what
was never shown, and RSS from the first minute after everything had been shown. --log
keeps the game's log, whose "[Memory]" lines tell each cache's share once a minute.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

# What a toured run must have shown, each with the log line the game writes when it does.
TOUR_SCREENS = [
    ("start screen", r"\] StartViewOpen$"),
    ("settings", r"\] SettingPanelOpen$"),
    ("language selection", r"\] LanguageChangeViewOpen$"),
    ("group selection", r"\] GroupSelectPanelOpen$"),
    ("lottery", r"\] AlienLotteryViewOpen$"),
    ("lottery spin", r"eventId:slot_rewarded$"),
    ("game field and HUD", r"\] GameViewOpen$"),
    ("pause", r"\] GamePauseViewOpen$"),
    ("resume", r"\[GamePauseView\] resumed$"),
    ("revive", r"\] GameFailedViewOpen$"),
    ("revive video", r"ShowType = RewardedVideo, ActionType = Shown, EventSource = Restart"),
    ("game over", r"\] GameOverViewOpen$"),
    ("mission 1", r"eventId:mission_1_start$"),
    ("mission 2", r"eventId:mission_2_start$"),
    ("mission 3", r"eventId:mission_3_start$"),
]
# The game offers nine languages; each one chosen counts once it is in use.
LANGUAGES = 9
# A run without the tour counts as having shown everything after its first game over and
# whichever new mission it reached.
PLAIN_SCREENS = [("game over", r"\] GameOverViewOpen$")] + [s for s in TOUR_SCREENS if s[0].startswith("mission")]


def touring(args):
    tour = getattr(args, "tour", None)
    return tour if tour is not None else args.seconds >= 120 and not args.start_screen


class FirstSeen:
    """When each screen, mission and language first showed, in seconds from the start."""

    def __init__(self, tour):
        self.tour = tour
        self.screens = TOUR_SCREENS if tour else PLAIN_SCREENS
        self.seen = {}
        self.languages = {}

    def line(self, text, at):
        text = text.rstrip("\n")
        for name, pattern in self.screens:
            if name not in self.seen and re.search(pattern, text):
                self.seen[name] = at
        if not self.tour:
            return
        language = re.search(r"\[Player\] new language is (\S+)", text)
        if language:
            self.languages.setdefault(language.group(1), at)
            if len(self.languages) == LANGUAGES:
                self.seen.setdefault(f"all {LANGUAGES} languages", at)

    def wanted(self):
        if not self.tour:
            # A plain run asks only for its first game over; the missions it reached count too.
            return [name for name, _ in self.screens if name == "game over" or name in self.seen]
        names = [name for name, _ in self.screens]
        names.insert(3, f"all {LANGUAGES} languages")
        return names

    def never(self):
        return [name for name in self.wanted() if name not in self.seen]


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def run_once(args):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_RENDER_VSYNC="0", SDL_RENDER_DRIVER=args.renderer)
    if args.display:
        env["DISPLAY"] = args.display
    frames = int(args.seconds * args.fps)
    with tempfile.TemporaryDirectory() as data:
        tour = touring(args)
        cmd = [args.gobble, "--assets", args.assets, "--data-dir", data, "--autoplay", "--fps", str(args.fps),
               "--frames", str(frames)]
        if tour:
            cmd += ["--dev", "--exec", "unlock", "--autoplay-tour"]
        elif not args.start_screen:
            cmd += ["--dev", "--exec", "play"]
        if (tour or not args.start_screen) and not args.console:
            cmd.append("--no-console")
        proc = subprocess.Popen(cmd, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
        lines, last_frame_at = [], [None]
        first_seen = FirstSeen(tour)
        start = time.monotonic()

        def read():
            for line in proc.stderr:
                lines.append(line)
                if "[Main] last frame after" in line:
                    last_frame_at[0] = time.monotonic()
                first_seen.line(line, time.monotonic() - start)

        samples = []

        def sample():
            while proc.poll() is None and last_frame_at[0] is None:
                kb = rss_kb(proc.pid)
                if kb:
                    samples.append((time.monotonic() - start, kb))
                time.sleep(0.25)

        reader = threading.Thread(target=read)
        sampler = threading.Thread(target=sample)
        reader.start()
        sampler.start()
        proc.wait()
        ended = time.monotonic()
        reader.join()
        sampler.join()
    text = "".join(lines)
    if getattr(args, "log", None):
        with open(args.log, "w") as f:
            f.write(text)
    m = re.search(r"\[Engine\] frames (\d+), interval p50 ([\d.]+) ms, p99 ([\d.]+) ms, max ([\d.]+) ms, "
                  r"([\d.]+) % over (\d+) ms, CPU ([\d.]+) ms a frame", text)
    if not m or proc.returncode != 0:
        sys.stderr.write(text[-2000:])
        raise SystemExit(f"window_play: the game failed (exit {proc.returncode})")
    # SDL falls back to another renderer when the one asked for cannot start: such a run
    # measures something else.
    used = re.search(r"\[Renderer\] \S+ / (\S+)", text)
    if not used or used.group(1) != args.renderer:
        raise SystemExit(f"window_play: asked for the {args.renderer} renderer, the game used "
                         f"{used.group(1) if used else 'none it named'}")
    # The game counts only frames it ran in the foreground; in the background it slows to a
    # few frames a second. Another program's window on the same display takes the focus.
    shown = int(m.group(1))
    if shown < 0.95 * (frames - 1):
        raise SystemExit(f"window_play: only {shown} of {frames} frames ran with the window in the foreground; "
                         "another window on the display took the focus: give the run a display of its own")
    quarter = [kb for t, kb in samples if t >= args.seconds / 4]
    result = {
        "renderer": args.renderer,
        "scene": "tour" if tour else "start screen" if args.start_screen else "play",
        "console": bool(args.console) and not args.start_screen,
        "fps": args.fps,
        "frames": shown,
        "cpu_ms_per_frame": float(m.group(7)),
        "interval_p50_ms": float(m.group(2)),
        "interval_p99_ms": float(m.group(3)),
        "interval_max_ms": float(m.group(4)),
        "late_percent": float(m.group(5)),
        "rss_mb": round(samples[-1][1] / 1024, 1) if samples else None,
        "rss_growth_mb": round((quarter[-1] - quarter[0]) / 1024, 2) if len(quarter) > 1 else None,
        "exit_ms": round((ended - last_frame_at[0]) * 1000, 1) if last_frame_at[0] else None,
        "rss_peak_mb": round(max(kb for _, kb in samples) / 1024, 1) if samples else None,
    }
    if args.seconds >= 120:
        # The curve a minute apart, to tell growth with time from steps as content is reached.
        by_minute = []
        for minute in range(int(args.seconds // 60) + 1):
            near = [kb for t, kb in samples if t <= minute * 60 + 1]
            if near:
                by_minute.append(round(near[-1] / 1024, 1))
        result["rss_by_minute_mb"] = by_minute
        # Memory steps up as new content is first shown (each screen, language and mission's
        # field); from the first minute after the last of these the curve should be flat.
        seen = first_seen.seen
        result["missions"] = sorted(int(k.split()[1]) for k in seen if k.startswith("mission"))
        result["first_seen_s"] = {k: round(seen[k], 1) for k in first_seen.wanted() if k in seen}
        result["never_seen"] = first_seen.never()
        if not result["never_seen"]:
            last = max(seen.values())
            result["every_screen_seen_s"] = round(last, 1)
            result["rss_since_every_screen_mb"] = by_minute[int(last // 60) + 1:]
    return result


def main():
    p = argparse.ArgumentParser()
    p.add_argument("gobble")
    p.add_argument("assets")
    p.add_argument("--renderer", default="software")
    p.add_argument("--seconds", type=float, default=20)
    p.add_argument("--fps", type=int, default=30)
    p.add_argument("--runs", type=int, default=1)
    p.add_argument("--display", default=None)
    p.add_argument("--start-screen", action="store_true")
    p.add_argument("--console", action="store_true")
    p.add_argument("--tour", action=argparse.BooleanOptionalAction, default=None,
                   help="tour every screen and mission (default: for runs of 120 s or more)")
    p.add_argument("--log", default=None, help="writes the game's log (with its \"[Memory]\" lines) here")
    args = p.parse_args()
    for _ in range(args.runs):
        print(json.dumps(run_once(args)), flush=True)


if __name__ == "__main__":
    main()
