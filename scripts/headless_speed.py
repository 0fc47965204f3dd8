#!/usr/bin/env python3
"""How fast the headless game plays: game seconds per wall second.

    scripts/headless_speed.py ZPOST LEVEL SECONDS [--runs N] [--stress N] [--aim] [--versus ZPOST2]

Plays LEVEL on a fresh save (the tutorial done, the starting rifle) with no
one shooting: the start button, then SECONDS of play (with --stress, that
many more zombies right after the start), then quit; with --aim the driver's `aim` shoots the nearest head for those
SECONDS instead. With --versus the runs alternate between the two
binaries, so that a shared machine's load weighs on both alike. Each run is timed as a
whole process, start-up included; the median of the runs is printed with the
spread. The save is written by scripts/seed_save.py, as for
scripts/record-runs.sh.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from seed_save import seed_save


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zpost")
    parser.add_argument("level", type=int)
    parser.add_argument("seconds", type=float)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--stress", type=int, default=0)
    parser.add_argument("--aim", action="store_true")
    parser.add_argument("--versus")
    args = parser.parse_args()

    lines = ["click UIButtons/startGame"]
    if args.stress:
        lines.append(f"stress {args.stress}")
    lines += [f"{'aim' if args.aim else 'wait'} {args.seconds}", "quit"]
    script = "\n".join(lines) + "\n"
    binaries = [args.zpost] + ([args.versus] if args.versus else [])
    ratios = {binary: [] for binary in binaries}
    with tempfile.TemporaryDirectory() as work:
        for run in range(args.runs):
            for binary in binaries:
                save = os.path.join(work, f"save{run}.db")
                for leftover in (save, save + "-wal", save + "-shm"):
                    if os.path.exists(leftover):
                        os.remove(leftover)
                seed_save(save, args.level)
                start = time.perf_counter()
                done = subprocess.run([binary, "--headless", "--save", save, "--seed", "7", "--lang", "en",
                                       "--script", "-"], input=script, text=True, stdout=subprocess.DEVNULL)
                wall = time.perf_counter() - start
                if done.returncode != 0:
                    sys.exit(f"{binary} exited with {done.returncode}")
                ratios[binary].append(args.seconds / wall)
    for binary in binaries:
        r = ratios[binary]
        print(f"{binary}: level {args.level}, {args.seconds:g} s of {'aimed ' if args.aim else ''}play"
              f"{f', {args.stress} more zombies' if args.stress else ''}: "
              f"{statistics.median(r):.0f}x real time (median of {len(r)}, {min(r):.0f} to {max(r):.0f})")


if __name__ == "__main__":
    main()
