#!/usr/bin/env python3
"""Script fuzzer: plays generated driver scripts against a zpost binary for a
while. Each script mixes valid lines in any order (the buttons of every
screen, fingers, aims, waits, host answers, clock moves, stress) with extreme
numbers (the ends of each range and just past them, 32- and 64-bit edges,
infinities, NaN, huge and tiny floats) and a few malformed lines. The game
must never abort: every run ends with exit code 0, or 2 for a bad line. A run
that aborts is kept (script and output) under the work folder.

    scripts/script_fuzz.py ZPOST SECONDS [--seed N] [--jobs J] [--work DIR]
"""
import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile
import time

BUTTONS = [
    "UIButtons/startGame", "UIButtons/startGame", "UIManager/guide", "UIManager/guide", "UIManager/pause",
    "PauseDialog/leaveButton", "PauseDialog/continueButton", "WinDialog/nextLevel", "WinDialog/startGameButton",
    "WinDialog/tripleButton", "LoserDialog/continueGame", "LoserDialog/resurgence", "UIButtons/fusillade",
    "UIButtons/singlePointHigh", "UIButtons/meleeAttackGroup", "WeaponSelect/weaponUpLevel",
    "WeaponSelect/weapon1007", "WeaponSelect/weapon1014", "TryOutDialog/closeButton", "UIManager/settingsButton",
    "UIManager/statisticsButton",
]
PROPS = ["PropTooltip/blackHoleUI", "PropTooltip/frozenUI", "PropTooltip/marshUI", "PropTooltip/molotovUI",
         "PropTooltip/powerGridUI", "PropTooltip/cylindricalPileUI"]
EXTREMES = ["0", "-0", "1", "-1", "2147483647", "2147483648", "-2147483648", "-2147483649", "9223372036854775807",
            "9223372036854775808", "18446744073709551616", "1e308", "1e309", "-1e308", "1e-45", "1e-320", "inf",
            "-inf", "nan", "0x10", "1,5", "", "3601", "216001", "10001", "3162240001", "+1", "1e3", "0.0000001"]


def number(rng, small, top, whole=False):
    """Mostly a small valid value; now and then an edge or an extreme."""
    r = rng.random()
    if r < 0.95:
        return str(rng.randint(0, int(small))) if whole else str(round(rng.uniform(0, small), rng.choice([0, 0, 2])))
    if r < 0.97:
        return str(top)
    return rng.choice(EXTREMES)


class Finger:
    down = False


def line(rng, finger=None):
    finger = finger or Finger()
    kind = rng.choices(["click", "wait", "frames", "aim", "finger", "drag", "swipe", "host", "clock", "stress",
                        "report", "junk"],
                       weights=[30, 12, 8, 12, 8, 6, 4, 5, 3, 4, 6, 0.5])[0]
    if kind == "click":
        return "click " + rng.choice(BUTTONS)
    if kind == "wait":
        return "wait " + number(rng, 3, 3600 if rng.random() < 0.01 else 30)
    if kind == "frames":
        return "frames " + number(rng, 120, 216000 if rng.random() < 0.005 else 600, whole=True)
    if kind == "aim":
        return "aim " + number(rng, 4, 3600 if rng.random() < 0.01 else 20)
    if kind == "finger":
        # Mostly what the finger can do where it is; now and then what it cannot.
        move = rng.choice(["move", "up"] if finger.down else ["down"]) if rng.random() < 0.95 else \
            rng.choice(["down", "move", "up"])
        finger.down = move != "up"
        return move if move == "up" else f"{move} {number(rng, 1920, 1920)} {number(rng, 1080, 1080)}"
    if kind == "drag":
        if finger.down:
            finger.down = False
            return "up"
        return f"drag {rng.choice(PROPS + BUTTONS)} {number(rng, 1920, 1920)} {number(rng, 1080, 1080)}"
    if kind == "swipe":
        if finger.down:
            finger.down = False
            return "up"
        return f"swipe {number(rng, 500, -1920)} {number(rng, 500, 1080)}"
    if kind == "host":
        return "host " + rng.choice(["complete", "close", "error", "skip", "ready", "home"] * 5 + ["never", ""])
    if kind == "clock":
        return "clock " + rng.choice(["+", "-"] * 10 + [""]) + number(rng, 100000, 3162240000, whole=True)
    if kind == "stress":
        return "stress " + number(rng, 50, 10000 if rng.random() < 0.05 else 200, whole=True)
    if kind == "report":
        return rng.choice(["state", "summary", "save", "# a comment"])
    return rng.choice(["", "   ", "unknown 1", "frames", "wait 1 2", "\t", "click", "x" * rng.randint(1, 5000)])


def run_one(zpost, work, index, seed):
    rng = random.Random(seed * 1000003 + index)
    finger = Finger()
    script = "\n".join(line(rng, finger) for _ in range(rng.randint(5, 60))) + "\n"
    save = os.path.join(work, f"fuzz{index}.db")
    try:
        run = subprocess.run([zpost, "--headless", "--save", save, "--seed", str(index), "--script", "-"],
                             input=script.encode(), capture_output=True, timeout=300,
                             env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        code = run.returncode
        stderr = run.stderr
    except subprocess.TimeoutExpired:
        code, stderr = "timeout", b""
    for extra in ("", "-wal", "-shm"):
        if os.path.exists(save + extra):
            os.remove(save + extra)
    if code not in (0, 2, "timeout"):
        with open(os.path.join(work, f"abort{index}.zps"), "w") as f:
            f.write(script)
        with open(os.path.join(work, f"abort{index}.err"), "wb") as f:
            f.write(stderr)
    return code


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zpost")
    parser.add_argument("seconds", type=float)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--work", default=None)
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="zpost-script-fuzz-")
    os.makedirs(work, exist_ok=True)
    end = time.time() + args.seconds
    codes = {}
    index = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        running = set()
        while time.time() < end or running:
            while time.time() < end and len(running) < args.jobs:
                running.add(pool.submit(run_one, args.zpost, work, index, args.seed))
                index += 1
            done, running = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                code = future.result()
                codes[code] = codes.get(code, 0) + 1
    aborts = sum(n for code, n in codes.items() if code not in (0, 2, "timeout"))
    print(f"{index} scripts in {args.seconds:.0f} s: " +
          ", ".join(f"exit {code}: {n}" for code, n in sorted(codes.items(), key=lambda item: str(item[0]))))
    print(f"aborts: {aborts}" + (f" (scripts kept in {work})" if aborts else ""))
    return 1 if aborts else 0


if __name__ == "__main__":
    sys.exit(main())
