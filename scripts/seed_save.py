#!/usr/bin/env python3
"""Writes a save in the game's own format (the table store(key, value) with
JSON values) whose next level is LEVEL, with every guide done.

    scripts/seed_save.py PATH LEVEL [--armed] [--prop-guide]

Plain, the player holds the starting rifle and no coins; --armed adds the
handgun and the shotgun the lessons hand out, in their slots, and 1,250
coins (the screenshots' player); --prop-guide leaves the prop guide to come.
"""
import argparse
import json
import sqlite3


def seed_save(path, level, armed=False, prop_guide=False):
    info = {
        "canUpWeaponLevel": True, "fristEnergy": False, "fristGatlin": False, "fristShield": False,
        "guidance": {"pistol": True, "releaseSkill": not prop_guide, "shotgun": True, "startGame": True,
                     "switchWeapon": True, "upWeapon": True},
        "playerCoins": 1250 if armed else 0, "playerLevel": 101, "selectHandgunID": 1014 if armed else 0,
        "selectIndex": 0, "selectRifeID": 1007, "selectScatterID": 1001 if armed else 0, "unlockLevel": level,
    }
    weapons = [1007, 1014, 1001] if armed else [1007]
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
    db.execute("INSERT INTO store VALUES(?, ?)", ("PlayerInfo", json.dumps(info)))
    db.execute("INSERT INTO store VALUES(?, ?)", ("WeaponList", json.dumps(weapons)))
    db.commit()
    db.close()


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("path")
    parser.add_argument("level", type=int)
    parser.add_argument("--armed", action="store_true")
    parser.add_argument("--prop-guide", action="store_true")
    args = parser.parse_args()
    seed_save(args.path, args.level, args.armed, args.prop_guide)
