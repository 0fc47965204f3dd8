#!/usr/bin/env python3
"""How often the held rifle runs dry for a player who aims well.

    python3 tools/energy_share.py [--zpost build/release/zpost] [--resources DIR] [--levels 5 8] [--seeds 3]

For each level and seed it plays one battle from a save at that level (the
starting rifle, every guide done) with the `aim` line, looks at the game
every quarter second, and counts the looks during the fight (before the
result) at which the rifle's energy is below 5 %. Prints the share per
level and in all.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "scripts"))
from seed_save import seed_save  # noqa: E402

LOOKS = 4 * 240  # four minutes of quarter-second looks at most


def battle(zpost, resources, level, seed, work):
    save = os.path.join(work, f"energy-{level}-{seed}.db")
    if os.path.exists(save):
        os.remove(save)
    seed_save(save, level)
    script = "click UIButtons/startGame\nwait 2\n" + "aim 0.25\nstate\n" * LOOKS + "quit\n"
    command = [zpost, "--headless", "--seed", str(seed), "--save", save, "--script", "-"]
    if resources:
        command += ["--resources", resources]
    out = subprocess.run(command, input=script, capture_output=True, text=True, check=True).stdout
    low = looks = 0
    for line in out.splitlines():
        if not line.startswith('{"t"') or '"state"' not in line:
            continue
        state = json.loads(line)["state"]
        if state.get("dialogs"):
            break
        looks += 1
        low += state["player"]["energy"] < 0.05
    return low, looks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zpost", default="build/release/zpost")
    parser.add_argument("--resources", help="another copy of the tables (e.g. older ones, to compare)")
    parser.add_argument("--levels", type=int, nargs=2, default=[5, 8])
    parser.add_argument("--seeds", type=int, default=3)
    args = parser.parse_args()
    all_low = all_looks = 0
    with tempfile.TemporaryDirectory() as work:
        for level in range(args.levels[0], args.levels[1] + 1):
            low = looks = 0
            for seed in range(1, args.seeds + 1):
                a, b = battle(args.zpost, args.resources, level, seed, work)
                low, looks = low + a, looks + b
            all_low, all_looks = all_low + low, all_looks + looks
            print(f"level {level}: energy below 5 % at {low} of {looks} looks ({100 * low / max(1, looks):.0f} %)")
    print(f"in all: {all_low} of {all_looks} looks ({100 * all_low / max(1, all_looks):.0f} %)")


if __name__ == "__main__":
    main()
