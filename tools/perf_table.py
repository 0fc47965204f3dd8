#!/usr/bin/env python3
"""Measures the headline performance figures of one or two builds, side by side in one run.

    python3 tools/perf_table.py BUILD [--versus OLD_BUILD] [--only GROUP...] [--out DIR]

BUILD is a Release build directory made with -DZPOST_BENCH=ON (zpost and the
benchmarks in it). With --versus every group of figures is measured for the
old build and then the new one before the next group, so that whatever else
the machine is doing weighs on both alike. --only picks groups by name
(battle, layer, headless, bot, window). Prints a Markdown table (one column per build) and
keeps every command's raw output in DIR. The window rows need the offscreen
video driver of SDL (no display is used).
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
HEADLESS_SPEED = os.path.join(ROOT, "scripts", "headless_speed.py")
SET_LOW_GRAPHICS = ("frames 2\nclick StartPanel/settingsButton\nclick SettingsPanel/graphicsButton\n"
                    "click SettingsPanel/closeButton\nframes 2\nquit\n")


class Runner:
    """Runs commands, keeps their output under a name, fails loudly."""

    def __init__(self, out_dir):
        self.out_dir = out_dir

    def run(self, name, command, env=None, input_text=None):
        done = subprocess.run(command, env={**os.environ, **(env or {})}, input=input_text, text=True,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        with open(os.path.join(self.out_dir, name + ".txt"), "a") as log:
            log.write(f"$ {' '.join(command)}\n{done.stdout}\n")
        if done.returncode != 0:
            sys.exit(f"{' '.join(command)} exited with {done.returncode} (output in {name}.txt)")
        return done.stdout


def bench_json(runner, build, name, bench, *flags):
    result = os.path.join(runner.out_dir, name + ".json")
    runner.run(name, [os.path.join(build, bench), f"--benchmark_out={result}", "--benchmark_out_format=json", *flags])
    with open(result) as marks:
        return json.load(marks)["benchmarks"]


def by_name(benchmarks, pattern, field):
    """The median (or the only) figure of each benchmark whose name matches, in order."""
    rows = {}
    for b in benchmarks:
        if re.search(pattern, b["run_name"]) and b.get("aggregate_name", "median") == "median":
            rows[b["run_name"]] = b[field]
    return list(rows.values())


def slashed(values, digits=2):
    return " / ".join(f"{v:.{digits}f}" for v in values)


def battle_rows(runner, build, tag):
    marks = bench_json(runner, build, f"battle-{tag}", "battle_bench")
    fixed = by_name(marks, r"^BM_Battle/", "us_per_zombie")
    sized = by_name(marks, r"^BM_BattleSameDensity/", "us_per_zombie")
    props = by_name(marks, r"^BM_BattleWithProps/", "allocs_per_step")
    allocs = by_name(marks, r"^BM_Battle(SameDensity)?/", "allocs_per_step")
    played = bench_json(runner, build, f"played-{tag}", "played_battle_bench")
    return {
        "test field, µs per zombie per step, 50 / 250 / 1,000 / 5,000 (5,000 ÷ 50)":
            f"{slashed(fixed)} ({fixed[-1] / fixed[0]:.1f}×)",
        "the same on a field sized to the crowd": f"{slashed(sized)} ({sized[-1] / sized[0]:.1f}×)",
        "played battle on the level-5 street, µs per zombie per step, 50 / 250 / 1,000":
            slashed(by_name(played, "", "us_per_zombie")),
        "heap allocations per step: test field (all counts) / played battle 50 / 250 / 1,000":
            f"{max(allocs):g} / {slashed(by_name(played, '', 'allocs_per_step'))}",
        "heap allocations per step, every prop effect out, 250 / 1,000 / 5,000": slashed(props, 3),
    }


def layer_rows(runner, build, tag):
    repeat = ["--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true"]
    physics = {b["run_name"]: b["real_time"] for b in bench_json(runner, build, f"physics-{tag}", "physics_bench",
                                                                 *repeat) if b.get("aggregate_name") == "median"}
    ratios = [physics[f"BM_{n}"] / physics[f"BM_{n}Raw"] for n in ("FrameWithOnePhysicsStep", "Raycast", "OverlapSphere")]
    crowd = {b["run_name"]: b["real_time"] for b in bench_json(runner, build, f"navigation-{tag}", "navigation_bench",
                                                               *repeat) if b.get("aggregate_name") == "median"}
    navigation = []
    for agents in (50, 200):
        pairs = [crowd[f"BM_CrowdStep/agents:{agents}/avoidance:{a}/iterations:2000"] /
                 crowd[f"BM_CrowdStepRaw/agents:{agents}/avoidance:{a}/iterations:2000"] for a in range(3)]
        navigation.append(f"{agents} agents {min(pairs):.2f}–{max(pairs):.2f}×")
    return {
        "collision layer ÷ raw Bullet: frame / one ray among 5,000 / overlap sphere": slashed(ratios) + " ×",
        "navigation layer ÷ raw DetourCrowd, three avoidance modes": ", ".join(navigation),
    }


def headless_rows(runner, build, tag):
    zpost = os.path.join(build, "zpost")

    def speed(name, *args):
        text = runner.run(f"{name}-{tag}", [sys.executable, HEADLESS_SPEED, zpost, *args])
        return re.search(r": (\S+x real time \(.*\))", text).group(1)

    return {
        "headless level 30, 300 s, nobody shooting": speed("level30", "30", "300", "--runs", "5"),
        "208 zombies on the level-5 street (stress 200, 17 s), nobody shooting":
            speed("stress", "5", "17", "--runs", "5", "--stress", "200"),
        "the same with the driver's aim shooting": speed("stress-aim", "5", "17", "--runs", "5", "--stress", "200", "--aim"),
    }


def bot_rows(runner, build, tag):
    walls = []
    with tempfile.TemporaryDirectory() as work:
        for turn in range(3):
            save = os.path.join(work, f"bot{turn}.db")
            start = os.times().elapsed
            runner.run(f"bot-{tag}", [os.path.join(build, "zpost"), "--headless", "--save", save, "--seed", "1",
                                      "--bot-levels", "20"])
            walls.append(os.times().elapsed - start)
    text = runner.run(f"play-bench-{tag}", [os.path.join(build, "play_bench")])
    count = re.search(r"counted frames (\d+), allocations (\d+)", text)
    frames, allocations = int(count.group(1)), int(count.group(2))
    return {
        "20-level bot run, wall time (three runs)": " / ".join(f"{w:.2f} s" for w in walls),
        "heap allocations in the 20-level bot run after each battle's first second":
            f"{allocations:,} in {frames:,} frames ({allocations / frames:.3f} a frame)",
    }


def window_rows(runner, build, tag):
    zpost = os.path.join(build, "zpost")
    env = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}
    rows = {}
    with tempfile.TemporaryDirectory() as work:
        low = os.path.join(work, "low.db")
        runner.run(f"window-{tag}", [zpost, "--save", low, "--script", "-"], env, SET_LOW_GRAPHICS)
        for graphics, save in (("high", os.path.join(work, "high.db")), ("low", low)):
            fps, cpu, walk = [], [], []
            for turn in range(3):
                text = runner.run(f"window-{tag}", [zpost, "--save", save, "--fps-report", "--stress", "200",
                                                    "--script", "-"], env, "wait 13\nquit\n")
                fps.append(float(re.search(r"\), ([\d.]+) fps", text).group(1)))
                cpu.append(float(re.search(r"renderer CPU .*median\s+([\d.]+)", text).group(1)))
                walk.append(float(re.search(r"of it scene walk .*median\s+([\d.]+)", text).group(1)))
            rows[f"window, 208 zombies, 1280×720, llvmpipe, graphics {graphics}: fps / renderer CPU / scene walk"] = (
                f"{' / '.join(f'{f:.1f}' for f in fps)} fps; {statistics.median(cpu):.2f} ms; "
                f"{statistics.median(walk):.2f} ms")
    return rows


SECTIONS = (battle_rows, layer_rows, headless_rows, bot_rows, window_rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--versus", help="a second build, measured in turns with the first")
    parser.add_argument("--only", nargs="*", help="the groups to measure (default: all)")
    parser.add_argument("--out", help="where the raw outputs go (default: a new temporary folder)")
    args = parser.parse_args()
    out_dir = args.out or tempfile.mkdtemp(prefix="perf-table-")
    os.makedirs(out_dir, exist_ok=True)
    runner = Runner(out_dir)
    builds = ([("before", args.versus)] if args.versus else []) + [("now", args.build)]
    columns = {tag: {} for tag, _ in builds}
    for section in SECTIONS:
        if args.only and section.__name__.removesuffix("_rows") not in args.only:
            continue
        for tag, build in builds:
            columns[tag].update(section(runner, os.path.abspath(build), tag))
            print(f"{section.__name__} ({tag}) done", file=sys.stderr)
    load = os.getloadavg()
    print(f"Measured with tools/perf_table.py, load {load[0]:.1f} / {load[1]:.1f} / {load[2]:.1f} "
          f"at the end, raw outputs in {out_dir}\n")
    print("| figure | " + " | ".join(tag for tag, _ in builds) + " |")
    print("|---" * (len(builds) + 1) + "|")
    for figure in columns["now"]:
        print(f"| {figure} | " + " | ".join(columns[tag].get(figure, "—") for tag, _ in builds) + " |")


if __name__ == "__main__":
    main()
