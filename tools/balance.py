#!/usr/bin/env python3
"""The balance report: the shopping bot plays every level at three skills.

    python3 tools/balance.py [--zpost build/release/zpost] [--seeds 4] [--jobs 6]

Every run starts on a fresh save and plays headless with the bot
(`--bot-levels LAST --bot-shop-focused`): it plays each level until it is
won, at most six battles a level, revives once a battle with a video,
declines the weapon offers and upgrades the rifle it fires on the weapon
screen after every battle. The skill is the bot's aim error (pixels, a normal error per axis
around the head) and its reaction time on a new target (seconds). The
script reads the bot's lines (`battle`, `upgrade`) and writes
docs/balance.md with SVG plots under docs/balance/: win rate, time per
level, coins earned against upgrade prices and hit points left.

The check: no level in 1 to 60 is won by fewer than a third of the medium
runs that reach it. The report also lists the steep levels, where fewer
than a third of them win their first battle there.
"""

import argparse
import concurrent.futures
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))

# name: (aim error in pixels, reaction time in seconds, plot colour)
SKILLS = {
    "low": (45.0, 0.6, "#d62728"),
    "medium": (25.0, 0.35, "#ff7f0e"),
    "high": (10.0, 0.15, "#2ca02c"),
}
WALL_SHARE = 1 / 3  # of the medium runs that reach a level, at least this share wins it
CHECKED_LEVELS = 60  # the levels a medium player should get through


def play(zpost, skill, seed, last_level):
    aim_error, reaction, _ = SKILLS[skill]
    with tempfile.TemporaryDirectory() as folder:
        command = [zpost, "--headless", "--save", os.path.join(folder, "save.db"), "--seed", str(seed),
                   "--lang", "en", "--bot-levels", str(last_level), "--bot-shop-focused",
                   "--bot-aim-error", str(aim_error), "--bot-reaction", str(reaction)]
        done = subprocess.run(command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} exited with {done.returncode}: {done.stderr.strip()}")
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith('{"bot"')]
    return skill, seed, lines


def battles_of(lines):
    """Each battle with the coins it earned (what the bot held when the next
    battle began, plus what it spent in between, minus what it held when
    this one began; None for the last battle) and the upgrades bought after it."""
    battles = []
    for line in lines:
        if line["bot"] == "battle":
            battles.append(dict(line, upgrades=[]))
        elif line["bot"] == "upgrade" and battles:
            battles[-1]["upgrades"].append(line["price"])
    for this, following in zip(battles, battles[1:] + [None]):
        this["earned"] = (following["coinsAtStart"] + sum(this["upgrades"]) - this["coinsAtStart"]
                          if following else None)
    return battles


def per_level(runs, last_level):
    """Figures per level over the runs of one skill."""
    levels = {n: {"reached": 0, "firstWon": 0, "passed": 0, "battles": 0, "wins": 0, "seconds": [],
                  "hpLeft": [], "earned": [], "prices": []} for n in range(1, last_level + 1)}
    for battles in runs:
        seen = set()
        for b in battles:
            n = b["level"]
            if n not in levels:
                continue
            f = levels[n]
            f["battles"] += 1
            if n not in seen:
                seen.add(n)
                f["reached"] += 1
                f["firstWon"] += b["result"] == "won"
            if b["result"] == "won":
                f["wins"] += 1
                f["passed"] += 1
                f["seconds"].append(b["seconds"])
                f["hpLeft"].append(b["hp"] / b["maxHp"] if b["maxHp"] else 0)
                if b["earned"] is not None:
                    f["earned"].append(b["earned"])
            f["prices"] += b["upgrades"]
    return levels


def mean(values):
    return statistics.fmean(values) if values else None


# ------------------------------------------------------------------ SVG

WIDTH, HEIGHT = 900, 320
LEFT, RIGHT, TOP, BOTTOM = 70, 20, 36, 44


def nice_ceiling(value):
    """The smallest of 1, 2, 2.5 and 5 times a power of ten at or above value."""
    if value <= 0:
        return 1
    scale = 10 ** math.floor(math.log10(value))
    return next(m * scale for m in (1, 2, 2.5, 5, 10) if m * scale >= value)


def svg_plot(title, x_label, y_label, series, y_max=None, x_max=None, bars=None):
    """A line plot: series is [(name, colour, [(x, y or None)], dashed)];
    bars (optional) is (colour, [(x, y)]) drawn behind the lines."""
    points = [p for _, _, pts, _ in series for p in pts if p[1] is not None]
    if bars:
        points += bars[1]
    x_max = x_max or max(p[0] for p in points)
    y_max = y_max or nice_ceiling(max(p[1] for p in points) * 1.05)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM

    def sx(x):
        return LEFT + (x - 0.5) / x_max * plot_w

    def sy(y):
        return TOP + plot_h - min(y, y_max) / y_max * plot_h

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'viewBox="0 0 {WIDTH} {HEIGHT}" font-family="sans-serif" font-size="12">',
           f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>',
           f'<text x="{WIDTH / 2}" y="20" text-anchor="middle" font-size="15">{title}</text>']
    for i in range(6):
        y = y_max * i / 5
        label = f"{y:.0%}" if y_max == 1 else f"{y:,.0f}"
        out.append(f'<line x1="{LEFT}" x2="{WIDTH - RIGHT}" y1="{sy(y):.1f}" y2="{sy(y):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{LEFT - 6}" y="{sy(y) + 4:.1f}" text-anchor="end">{label}</text>')
    step = 5 if x_max <= 40 else 10
    for x in range(step, int(x_max) + 1, step):
        out.append(f'<line x1="{sx(x):.1f}" x2="{sx(x):.1f}" y1="{TOP}" y2="{TOP + plot_h}" stroke="#eee"/>')
        out.append(f'<text x="{sx(x):.1f}" y="{TOP + plot_h + 16}" text-anchor="middle">{x}</text>')
    out.append(f'<rect x="{LEFT}" y="{TOP}" width="{plot_w}" height="{plot_h}" fill="none" stroke="#888"/>')
    out.append(f'<text x="{LEFT + plot_w / 2}" y="{HEIGHT - 8}" text-anchor="middle">{x_label}</text>')
    out.append(f'<text x="16" y="{TOP + plot_h / 2}" text-anchor="middle" '
               f'transform="rotate(-90 16 {TOP + plot_h / 2})">{y_label}</text>')
    if bars:
        colour, pts = bars
        w = plot_w / x_max * 0.7
        for x, y in pts:
            out.append(f'<rect x="{sx(x) - w / 2:.1f}" y="{sy(y):.1f}" width="{w:.1f}" '
                       f'height="{TOP + plot_h - sy(y):.1f}" fill="{colour}" opacity="0.35"/>')
    for name, colour, pts, dashed in series:
        # A gap (None) breaks the line.
        runs, current = [], []
        for x, y in pts:
            if y is None:
                if current:
                    runs.append(current)
                current = []
            else:
                current.append(f"{sx(x):.1f},{sy(y):.1f}")
        if current:
            runs.append(current)
        dash = ' stroke-dasharray="6 4"' if dashed else ""
        for run in runs:
            if len(run) == 1:
                x, y = run[0].split(",")
                out.append(f'<circle cx="{x}" cy="{y}" r="2.5" fill="{colour}"/>')
            else:
                out.append(f'<polyline points="{" ".join(run)}" fill="none" stroke="{colour}" '
                           f'stroke-width="1.8"{dash}/>')
    for i, (name, colour, _, dashed) in enumerate(series):
        x = LEFT + 12 + i * 170
        dash = ' stroke-dasharray="6 4"' if dashed else ""
        out.append(f'<line x1="{x}" x2="{x + 24}" y1="{TOP + 12}" y2="{TOP + 12}" stroke="{colour}" '
                   f'stroke-width="2"{dash}/>')
        out.append(f'<text x="{x + 30}" y="{TOP + 16}">{name}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------- report

def write_report(figures, seeds, last_level, seconds, plots_dir, report_path):
    os.makedirs(plots_dir, exist_ok=True)
    levels = range(1, last_level + 1)

    def series(field, value):
        return [(name, SKILLS[name][2], [(n, value(figures[name][n])) for n in levels], False) for name in SKILLS]

    plots = {
        "winrate.svg": svg_plot(
            "Battles won per level (share of the battles played there)", "level", "won",
            series("wins", lambda f: f["wins"] / f["battles"] if f["battles"] else None)
            + [(name + ", first battle", SKILLS[name][2],
                [(n, figures[name][n]["firstWon"] / figures[name][n]["reached"] if figures[name][n]["reached"]
                  else None) for n in levels], True) for name in ("medium",)],
            y_max=1, x_max=last_level),
        "time.svg": svg_plot(
            "Game seconds of a won battle (mean)", "level", "seconds",
            series("seconds", lambda f: mean(f["seconds"])), x_max=last_level),
        "coins.svg": svg_plot(
            "Coins earned in a won battle (lines) against the upgrades bought after it (bars: medium, mean price)",
            "level", "coins",
            series("earned", lambda f: mean(f["earned"])), x_max=last_level,
            bars=("#1f77b4", [(n, mean(figures["medium"][n]["prices"])) for n in levels
                              if figures["medium"][n]["prices"]])),
        "hp.svg": svg_plot(
            "Hit points left at the end of a won battle (share of the full bar, mean)", "level", "hit points",
            series("hpLeft", lambda f: mean(f["hpLeft"])), y_max=1, x_max=last_level),
    }
    for name, text in plots.items():
        with open(os.path.join(plots_dir, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)

    medium = figures["medium"]
    walls = [n for n in levels if medium[n]["reached"] and medium[n]["firstWon"] / medium[n]["reached"] < WALL_SHARE]
    failed = [n for n in levels if n <= CHECKED_LEVELS and medium[n]["reached"]
              and medium[n]["passed"] / medium[n]["reached"] < WALL_SHARE]
    unreached = [n for n in levels if n <= CHECKED_LEVELS and not medium[n]["reached"]]
    lost_runs = {name: [n for n in levels if figures[name][n]["reached"] > figures[name][n]["passed"]]
                 for name in SKILLS}
    rel = os.path.relpath(plots_dir, os.path.dirname(report_path))
    lines = [
        "# Balance report",
        "",
        "Made by `tools/balance.py` (do not edit by hand): the shopping bot plays levels 1 to "
        f"{last_level} on fresh saves, {seeds} seeds per skill, headless (Release build). "
        f"The whole report took {seconds:.0f} s of real time.",
        "",
        "Every run plays a level until it is won, at most six battles a level (a run stops at the sixth "
        "lost battle of a level), revives once a battle with a video, uses the props that drop, declines "
        "the weapon offers, and after every battle goes to the weapon screen, puts the strongest weapon it "
        "owns of each kind in its slot and upgrades its rifles for as long as its coins last, saving for the "
        "next level when they do not reach (`--bot-shop-focused`): the owned rifle that is strongest at its "
        "top level, which goes into the slot once it hits harder than the one there; the handgun and the "
        "shotgun only once every owned rifle is at its top level).",
        "",
        "| skill | aim error (px, per axis) | reaction (s) |",
        "|---|---|---|",
    ]
    lines += [f"| {name} | {aim:g} | {reaction:g} |" for name, (aim, reaction, _) in SKILLS.items()]
    lines += [
        "",
        f"![Win rate per level]({rel}/winrate.svg)",
        "",
        f"![Time per level]({rel}/time.svg)",
        "",
        f"![Coins earned against upgrade prices]({rel}/coins.svg)",
        "",
        f"![Hit points left]({rel}/hp.svg)",
        "",
        f"**Check:** levels 1 to {CHECKED_LEVELS} won by fewer than a third of the medium runs that reach "
        f"them: {', '.join(map(str, failed)) or 'none'}; levels no medium run reached: "
        f"{', '.join(map(str, unreached)) or 'none'}.",
        "",
        f"Steep levels (fewer than a third of the medium runs that reach them win their first battle "
        f"there): {', '.join(map(str, walls)) or 'none'}.",
        "",
    ]
    for name in SKILLS:
        lines.append(f"Levels where a {name} run stopped (six battles lost): "
                     f"{', '.join(map(str, lost_runs[name])) or 'none'}.")
    lines += ["", "| level | " + " | ".join(f"{s} runs reached / first battle won / passed" for s in SKILLS)
              + " | medium mean s | medium hp left | medium coins earned |",
              "|---|" + "---|" * (len(SKILLS) + 3)]
    for n in levels:
        cells = [f"{figures[s][n]['reached']} / {figures[s][n]['firstWon']} / {figures[s][n]['passed']}"
                 for s in SKILLS]
        m = medium[n]
        extra = [f"{mean(m['seconds']):.0f}" if m["seconds"] else "",
                 f"{mean(m['hpLeft']):.0%}" if m["hpLeft"] else "",
                 f"{mean(m['earned']):.0f}" if m["earned"] else ""]
        lines.append(f"| {n} | " + " | ".join(cells + extra) + " |")
    lines.append("")
    tuning = os.path.join(ROOT, "docs", "balance-tuning.md")
    if os.path.exists(tuning):
        with open(tuning, encoding="utf-8") as f:
            lines += ["", f.read().rstrip(), ""]
    with open(report_path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))
    return walls, failed, unreached


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--zpost", default=os.path.join(ROOT, "build", "release", "zpost"))
    parser.add_argument("--seeds", type=int, default=4)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--levels", type=int, default=80, help="the last level to play")
    parser.add_argument("--report", default=os.path.join(ROOT, "docs", "balance.md"))
    parser.add_argument("--json", help="also write the per-level figures here")
    parser.add_argument("--from-json", help="write the report from figures saved with --json, playing nothing")
    parser.add_argument("--skills", default=",".join(SKILLS),
                        help="play only these (for a quick look; the report needs all three)")
    args = parser.parse_args()
    plots_dir = os.path.join(os.path.dirname(args.report), "balance")
    if args.from_json:
        with open(args.from_json, encoding="utf-8") as f:
            saved = json.load(f)
        figures = {name: {int(n): f for n, f in saved["levels"][name].items()} for name in SKILLS}
        write_report(figures, saved["seeds"], saved["lastLevel"], saved["seconds"], plots_dir, args.report)
        return
    if not os.access(args.zpost, os.X_OK):
        sys.exit(f"no zpost binary at {args.zpost} (build Release first)")

    import time
    began = time.monotonic()
    runs = {name: [] for name in SKILLS}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        work = [pool.submit(play, args.zpost, skill, seed, args.levels)
                # The longest runs first, so that they do not finish alone at the end.
                for skill in reversed(args.skills.split(",")) for seed in range(1, args.seeds + 1)]
        for done in concurrent.futures.as_completed(work):
            skill, seed, lines = done.result()
            runs[skill].append(battles_of(lines))
            print(f"{skill} seed {seed}: {len(lines)} lines", file=sys.stderr)
    figures = {name: per_level(runs[name], args.levels) for name in SKILLS}
    seconds = time.monotonic() - began
    if set(args.skills.split(",")) != set(SKILLS):
        for n in range(1, args.levels + 1):
            print(n, " ".join(f"{s}: {figures[s][n]['reached']}/{figures[s][n]['firstWon']}/{figures[s][n]['passed']}"
                              for s in args.skills.split(",")))
        return
    walls, failed, unreached = write_report(figures, args.seeds, args.levels, seconds, plots_dir, args.report)
    if args.json:
        with open(args.json, "w", encoding="utf-8", newline="\n") as out:
            json.dump({"seeds": args.seeds, "lastLevel": args.levels, "seconds": seconds, "levels": figures}, out)
            out.write("\n")
    print(f"steep (medium): {walls or 'none'}; failed: {failed or 'none'}; not reached: {unreached or 'none'}; "
          f"{seconds:.0f} s", file=sys.stderr)


if __name__ == "__main__":
    main()
