#!/usr/bin/env python3
"""Kill test: plays headless battles with the bot on one save and kills the
game with SIGKILL at random moments. After every kill the save must pass
SQLite's integrity check and hold, for every key, the last value whose
"saved" line the game printed (the driver flushes each such line right after
the write). The one write that may be committed but not yet printed when the
kill comes shows as a value never printed; a value older than the last one
printed is a rolled-back save, an unreadable file a corrupt one.

    scripts/kill_test.py ZPOST KILLS [--seed N] [--max-delay S] [--work DIR]
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def printed_saves(path):
    """Every complete "saved" line of the run, in order: (key, value)."""
    saves = []
    with open(path, "rb") as f:
        for raw in f:
            if not raw.endswith(b"\n"):
                break  # the line the kill cut short
            try:
                line = json.loads(raw)
            except ValueError:
                continue
            if "saved" in line:
                saves.append((line["saved"], line.get("value")))
    return saves


def store_values(path):
    db = sqlite3.connect(path)
    try:
        check = db.execute("PRAGMA integrity_check").fetchall()
        # A kill during the very first start may come before the table exists.
        has_store = db.execute("SELECT 1 FROM sqlite_schema WHERE name = 'store'").fetchall()
        rows = db.execute("SELECT key, value FROM store").fetchall() if has_store else []
    finally:
        db.close()
    values = {}
    for key, text in rows:
        try:
            values[key] = json.loads(text)
        except ValueError:
            values[key] = text
    return check, values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zpost")
    parser.add_argument("kills", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-delay", type=float, default=0.6, help="longest run before a kill, seconds")
    parser.add_argument("--work", default=None)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    work = args.work or tempfile.mkdtemp(prefix="zpost-kill-")
    os.makedirs(work, exist_ok=True)
    save = os.path.join(work, "save.db")
    out = os.path.join(work, "run.out")
    err = os.path.join(work, "run.err")
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(save + suffix):
            os.remove(save + suffix)

    expected = {}  # the value of every key after the last check
    figures = {"kills": 0, "exact": 0, "aheadByTheUnprintedWrite": 0, "corrupt": 0, "rolledBack": 0,
               "lost": 0, "startsRefused": 0, "savedLines": 0, "exitedBeforeKill": 0}
    problems = []
    started = time.time()
    for n in range(args.kills):
        with open(out, "wb") as o, open(err, "wb") as e:
            game = subprocess.Popen([args.zpost, "--headless", "--save", save, "--seed", str(n + 1), "--bot", "3600"],
                                    stdout=o, stderr=e, stdin=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.0, args.max_delay))
            if game.poll() is None:
                os.kill(game.pid, signal.SIGKILL)
            else:
                figures["exitedBeforeKill"] += 1
            game.wait()
        figures["kills"] += 1
        if game.returncode not in (-signal.SIGKILL,):
            text = open(err, "rb").read().decode(errors="replace")
            if "another copy" in text:
                figures["startsRefused"] += 1
            problems.append(f"kill {n}: the game ended by itself with {game.returncode}: {text[-300:]}")

        try:
            check, values = store_values(save)
        except sqlite3.DatabaseError as e:
            figures["corrupt"] += 1
            problems.append(f"kill {n}: the save cannot be read: {e}")
            break
        if check != [("ok",)]:
            figures["corrupt"] += 1
            problems.append(f"kill {n}: integrity check: {check[:3]}")
            break

        saves = printed_saves(out)
        figures["savedLines"] += len(saves)
        history = {}
        for key, value in saves:
            history.setdefault(key, []).append(value)
        unprinted = 0
        for key in set(expected) | set(history) | set(values):
            last = history[key][-1] if key in history else expected.get(key)
            if key not in values:
                if last is not None:
                    figures["lost"] += 1
                    problems.append(f"kill {n}: {key} is gone from the save")
                continue
            if values[key] == last:
                continue
            earlier = history.get(key, [])[:-1] + ([expected[key]] if key in expected else [])
            if values[key] in earlier:
                figures["rolledBack"] += 1
                problems.append(f"kill {n}: {key} went back to an earlier value")
            else:
                unprinted += 1
        if unprinted > 1:
            problems.append(f"kill {n}: {unprinted} keys hold values never printed (one write at most may be)")
            figures["rolledBack"] += 1
        figures["aheadByTheUnprintedWrite" if unprinted else "exact"] += 1
        expected = values
        if problems and (figures["corrupt"] or figures["rolledBack"] or figures["lost"]):
            break

    figures["seconds"] = round(time.time() - started, 1)
    figures["finalLevel"] = expected.get("PlayerInfo", {}).get("unlockLevel") if isinstance(
        expected.get("PlayerInfo"), dict) else None
    figures["finalCoins"] = expected.get("PlayerInfo", {}).get("playerCoins") if isinstance(
        expected.get("PlayerInfo"), dict) else None
    print(json.dumps(figures))
    for p in problems[:20]:
        print(p, file=sys.stderr)
    bad = figures["corrupt"] + figures["rolledBack"] + figures["lost"]
    return 1 if bad or problems else 0


if __name__ == "__main__":
    sys.exit(main())
