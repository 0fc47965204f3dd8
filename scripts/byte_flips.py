#!/usr/bin/env python3
"""Byte flips: damages one byte inside the text of one saved value, in the
save file itself (as a failing disk or a stray write would), starts the game
on the copy and reads what it says. Every flip must be reported (the value
named as damaged, or the file refused at open, left as it was), and none may
cost more than the value's last write: a damaged value whose copy from
before its last write is intact must be played from that copy.

The save is made by the shopping bot playing the first levels, so every
value has been written more than once and keeps its earlier copy.

    scripts/byte_flips.py ZPOST FLIPS [--seed N] [--work DIR] [--jobs J]

Prints one line per outcome and exits 1 when a flip was silent or cost more
than the last write.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

WINDOW = 12  # bytes around the flip that must lie on one page to be found in the file


def make_save(zpost, path):
    """A save the bot has played three levels on (values written over and over)."""
    subprocess.run([zpost, "--headless", "--save", path, "--seed", "1", "--bot-levels", "3", "--bot-shop-focused"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   env=dict(os.environ, SDL_AUDIODRIVER="dummy"))


def rows(path):
    db = sqlite3.connect(path)
    try:
        return db.execute("SELECT key, value, previous FROM store ORDER BY key").fetchall()
    finally:
        db.close()


def pick_flip(data, values, rng):
    """(key, offset in the file, new byte): one byte that the text of a value
    (or of its earlier copy, where the two agree around it) shows in the file."""
    weights = [len(v.encode()) for _, v in values]
    for _ in range(1000):
        key, text = rng.choices(values, weights=weights)[0]
        raw = text.encode()
        at = rng.randrange(len(raw))
        start = max(0, at - WINDOW // 2)
        window = raw[start:start + WINDOW]
        found = data.find(window)
        if found < 0 or data.count(window) > 2:
            continue  # across a page's end, or too common to place
        offset = found + (at - start)
        return key, offset, data[offset] ^ (1 << rng.randrange(8))
    raise RuntimeError("no place for a flip found")


def play(zpost, path):
    """The game's lines (log texts) and exit code for a start on `path`."""
    run = subprocess.run([zpost, "--headless", "--save", path, "--script", "-"], input=b"quit\n",
                         capture_output=True, timeout=120, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    texts = []
    for raw in run.stdout.splitlines():
        try:
            line = json.loads(raw)
        except ValueError:
            continue
        if "log" in line:
            texts.append(line["text"])
    return run.returncode, texts, run.stderr.decode(errors="replace")


def one_flip(zpost, base, work, index, seed):
    rng = random.Random(seed * 100003 + index)
    path = os.path.join(work, f"flip{index}.db")
    shutil.copyfile(base, path)
    values = [(k, v) for k, v, _ in rows(path) if v and not k.endswith(".corrupt") and ".corrupt." not in k]
    previous = {k: p for k, _, p in rows(path)}
    original = rows(path)
    clean = open(path, "rb").read()
    for _ in range(100):
        data = bytearray(clean)
        key, offset, new = pick_flip(clean, values, rng)
        data[offset] = new
        open(path, "wb").write(bytes(data))
        # Old text in a freed page changes nothing: only a flip the save's values show counts.
        try:
            changed = [now[0] for now, was in zip(rows(path), original) if now != was]
            if changed:
                key = changed[0]
                break
        except sqlite3.DatabaseError:
            break  # the page no longer reads: the game must refuse it
    before = bytes(data)
    code, texts, err = play(zpost, path)
    named = [t for t in texts if f'"{key}"' in t and ("cannot be read" in t or "is damaged" in t)]
    outcome = None
    if code == 2 and "cannot open the save store" in err:
        outcome = "refused at open, untouched" if open(path, "rb").read() == before else "refused at open, CHANGED"
    elif any("using the copy from before its last write" in t for t in named):
        outcome = "reported, the copy before the last write played"
    elif any("the copy kept from before its last write is damaged" in t for t in named):
        outcome = "reported: the earlier copy damaged, the value played"
    elif any("starts from the default" in t for t in named):
        # Costs more than the last write only when an earlier copy was there to play.
        outcome = "reported, default played, MORE THAN THE LAST WRITE LOST" if previous.get(key) else \
            "reported, default played (the value's only write)"
    elif code not in (0, 2):
        outcome = f"CRASH (exit {code})"
    else:
        outcome = "SILENT"
    os.remove(path)
    for extra in ("-wal", "-shm"):
        if os.path.exists(path + extra):
            os.remove(path + extra)
    return key, outcome


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zpost")
    parser.add_argument("flips", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", default=None)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="zpost-flips-")
    os.makedirs(work, exist_ok=True)
    base = os.path.join(work, "base.db")
    if os.path.exists(base):
        os.remove(base)
    make_save(args.zpost, base)
    outcomes, keys = {}, {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for key, outcome in pool.map(lambda i: one_flip(args.zpost, base, work, i, args.seed), range(args.flips)):
            outcomes[outcome] = outcomes.get(outcome, 0) + 1
            keys[key] = keys.get(key, 0) + 1
    print(f"{args.flips} flips inside the saved values' text (keys: "
          + ", ".join(f"{k} {n}" for k, n in sorted(keys.items())) + ")")
    for outcome, n in sorted(outcomes.items(), key=lambda item: -item[1]):
        print(f"  {n:4d}  {outcome}")
    bad = sum(n for o, n in outcomes.items() if "SILENT" in o or "MORE THAN" in o or "CRASH" in o or "CHANGED" in o)
    print(f"silent, crashed or costing more than the last write: {bad}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
