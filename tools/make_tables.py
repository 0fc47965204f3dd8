#!/usr/bin/env python3
"""Authoring source of the nine configuration tables under resources/.

Run from anywhere: python3 tools/make_tables.py
It rewrites the JSON files in place; the output is deterministic (no
randomness, fixed ordering), so a run on unchanged input changes nothing.
Commit the script and its output together; the JSON is what ships.

Design of the game's progression (all numbers below are authored here):
- Levels 1..LEVEL_COUNT. Level 1 is two small waves of plain walkers,
  level 3 has a wave of 10 split 0.35/0.35/0.30 over the spawn areas,
  the wave count rises from 2 to 8 and the wave sizes with it; zombie hit
  points (HPAddition) rise from 1 to 3.8 at level 60 and damage
  (hurtAddition) from 1 to 2 at level 63.
- Zombie kinds (quality) and the kind of zombie each template is meant to
  be; the pools name a template "Zombie" + two-digit model id:
      1 walker (models 1, 17, 18)   9 shield carrier
      2 runner (models 2, 19)      10 sprinter (crawls, then runs at 30x)
      3 brute                      11 flame zombie (model 11: obstacles ignore it)
      4 bloater                    12 splitter (spawns in the third area; clones
      5 never used (no template)      use the "Zombie12_Clone" template)
      6 teleporter                 13 coin carrier
      7 gas-bomb thrower           14 speed aura  (model 14)
      8 healer                     15 invincibility aura (model 15)
                                   16 invisibility aura (model 16; as a fixed
                                      kind it spawns in the teleport area)
  Every kind but 1, 2 and 4 is first met as a fixed kind in a level's
  last wave and joins the random mix a few levels later.
- Weapons: rifles (1007 starts the game), handguns (1014 handed out by the
  tutorial), shotguns (1001 handed out by the tutorial), the flamethrower
  (1005, a scatter weapon), the knock-back gun 1020 and the rotary gun 2001
  (a rifle-type weapon, also the rapid-fire boost's gun). Ten upgrade
  levels each; try-outs lend the top level.
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "resources")

LEVEL_COUNT = 80

# ---------------------------------------------------------------- zombies

# quality: (HP, moveSpeed, hurt, scale, models)
ZOMBIES = {
    1: (40, 1.5, 1, 1.0, [1, 17, 18]),
    2: (25, 2.6, 1, 0.9, [2, 19]),
    3: (160, 1.0, 2, 1.4, [3]),
    4: (90, 1.2, 1, 1.15, [4]),
    5: (50, 1.5, 1, 1.0, [5]),
    6: (60, 1.5, 1, 1.0, [6]),
    7: (70, 1.3, 1, 1.0, [7]),
    8: (80, 1.3, 1, 1.05, [8]),
    9: (70, 1.3, 1, 1.0, [9]),
    10: (50, 0.1, 1, 1.0, [10]),  # sprints at 30 x moveSpeed
    11: (90, 1.4, 2, 1.1, [11]),
    12: (200, 1.1, 2, 1.5, [12]),  # its two clones get half the hit points
    13: (60, 2.0, 1, 0.9, [13]),
    14: (120, 1.2, 1, 1.2, [14]),
    15: (140, 1.1, 1, 1.2, [15]),
    16: (120, 1.2, 1, 1.2, [16]),
}
UNUSED_KIND = 5

# Ordinary kinds: level from which they are drawn at random.
ORDINARY_FROM = {1: 1, 2: 2, 4: 7}
# Special kinds: (first level as a fixed kind, first level in the random mix,
# highest random weight).
SPECIALS = {
    13: (4, 9, 5),
    3: (5, 8, 25),
    6: (6, 10, 12),
    7: (8, 12, 12),
    8: (11, 15, 10),
    9: (13, 17, 12),
    10: (15, 19, 10),
    11: (18, 22, 10),
    14: (21, 26, 8),
    15: (24, 30, 7),
    16: (27, 33, 7),
    12: (31, 38, 6),
}
# Order of the candidates in a mix (the first candidate gets a slightly
# larger chance, the last a slightly smaller one).
MIX_ORDER = [1, 2, 4, 3, 13, 6, 7, 8, 9, 10, 11, 14, 15, 16, 12]

# ----------------------------------------------------------------- levels

# Level 1 brings twelve walkers of one bite each at the post's ten hit
# points: a player who never fires loses it, one who aims wins with most
# hit points left. Level 2 brings as many, never fewer than the level before.
HAND_MADE_COUNTS = {1: [5, 7], 2: [5, 7], 3: [5, 7, 10]}

PROPORTIONS = [
    (0.35, 0.35, 0.30),
    (0.40, 0.30, 0.30),
    (0.30, 0.40, 0.30),
    (0.30, 0.30, 0.40),
    (0.25, 0.35, 0.40),
    (0.45, 0.30, 0.25),
    (0.33, 0.33, 0.34),
    (0.20, 0.40, 0.40),
]


def wave_count(level):
    for last, waves in ((2, 2), (9, 3), (19, 4), (34, 5), (49, 6), (64, 7)):
        if level <= last:
            return waves
    return 8


def hp_addition(level):
    # 3.8 times the hit points at level 60, not five: past level 45 the
    # medium player's upgrades no longer kept up with five, and with four
    # the medium runs stopped around levels 57 and 58 in one report of two.
    # The steeper curve keeps the middle levels lower (2.1 times at level
    # 30), where the medium player's rifle lags its first top level.
    return round(1 + 2.8 * ((level - 1) / 59) ** 1.3, 2)


def hurt_addition(level):
    # Twice the bite at level 63. The bite is truncated to whole hit
    # points, so each step doubles or halves what the ten hit points of the
    # post stand: with three times at level 60 the bite went from 1 to 2 at
    # level 31, and from there no medium player got past the mid thirties;
    # with twice at level 60 the step stopped medium runs on level 60.
    return round(1 + (level - 1) / 62, 2)


def proportions(level):
    if level <= 10:
        return PROPORTIONS[0]
    return PROPORTIONS[(level * 5) % len(PROPORTIONS)]


def fixed_pool(level):
    """Special kinds already met as fixed kinds, in the order they came."""
    kinds = [k for k, (fixed, _, _) in SPECIALS.items() if fixed <= level]
    return sorted(kinds, key=lambda k: SPECIALS[k][0])


def fixed_kinds(level, waves):
    """Fixed kinds of each wave."""
    result = [[] for _ in range(waves)]
    pool = fixed_pool(level)
    if not pool:
        return result
    newest = [k for k in pool if SPECIALS[k][0] == level]
    last = result[-1]
    last.extend(newest)
    if level >= 5:
        elites = min(4, 1 + (level - 5) // 12)
        j = 0
        while len(last) < elites + len(newest) and j < 4 * len(pool):
            kind = pool[(level * 7 + j * 3) % len(pool)]
            if kind not in last:
                last.append(kind)
            j += 1
    if level >= 20:
        for w in range(1, waves - 1, 2):
            result[w].append(pool[(level + w * 5) % len(pool)])
    return result


def wave_total(level):
    """Plain zombies of a level (the fixed kinds come on top): a smooth
    curve, so that the level that brings one wave more brings no step of
    a fifth more zombies with it (the balance report showed walls after
    levels 20, 35 and 50 where the wave count rises)."""
    return 14 + 1.85 * level + 0.006 * level ** 2


def wave_sizes(level, fixed, previous_total):
    """Zombies per wave: rising through the level, the last wave largest,
    and never fewer in all than the level before."""
    if level in HAND_MADE_COUNTS:
        return HAND_MADE_COUNTS[level]
    waves = len(fixed)
    ramps = [(0.75 + 0.5 * w / (waves - 1)) * (1.25 if w == waves - 1 else 1) for w in range(waves)]
    base = wave_total(level) / sum(ramps)
    sizes = [max(3, round(base * ramp)) + len(fixed[w]) for w, ramp in enumerate(ramps)]
    sizes[-1] += max(0, previous_total + 1 - sum(sizes))
    return sizes


def kind_weight(kind, level, wave, waves):
    if kind == 1:
        return max(30, 100 - level)
    if kind == 2:
        return min(45, 30 + level // 4)
    if kind == 4:
        return min(35, 20 + level // 5)
    _, mix_from, cap = SPECIALS[kind]
    weight = min(cap, 4 + (level - mix_from))
    # Later waves of a level bring more of the special kinds.
    weight = weight * (1 + 0.6 * wave / (waves - 1))
    return max(2, round(weight))


def candidates(level):
    kinds = [k for k, first in ORDINARY_FROM.items() if first <= level]
    kinds += [k for k, (_, mix_from, _) in SPECIALS.items() if mix_from <= level]
    return [k for k in MIX_ORDER if k in kinds]


def text(values):
    return ",".join(str(v) for v in values) if values else "0"


def make_levels():
    levels, mixes = [], []
    previous_total = 0
    for level in range(1, LEVEL_COUNT + 1):
        waves = len(HAND_MADE_COUNTS.get(level, [])) or wave_count(level)
        fixed = fixed_kinds(level, waves)
        counts = wave_sizes(level, fixed, previous_total)
        previous_total = sum(counts)
        first, second, third = proportions(level)
        level_id = 1000 + level
        levels.append({
            "id": level_id,
            "level": level,
            "HPAddition": hp_addition(level),
            "hurtAddition": hurt_addition(level),
            "allCount": sum(counts),
            "countInterval": "16",
            "zombieInterval": "0.5",
            "counts": counts,
            "headshotCoin": 5 + (level - 1) // 3,
            # Level 1 pays more than 400 so that the upgrade guide can run.
            "levelCoin": 500 + 40 * (level - 1),
            "firstProportion": first,
            "secondProportion": second,
            "thirdProportion": third,
            "unitCoin": 1 + (level - 1) // 8,
        })
        kinds = candidates(level)
        zombie_weights = []
        for w in range(waves):
            weights = [kind_weight(k, level, w, waves) for k in kinds]
            zombie_weights.append({
                "weightText": text(weights),
                "zombieModeIDText": text(kinds),
                "zombieTypeString": text(fixed[w]),
            })
        mixes.append({"id": level_id, "levelNumber": level, "zombieWeights": zombie_weights})
    return levels, mixes


# ------------------------------------------------------------------ props

BLACK_HOLE, FREEZE, SWAMP, BARREL, POWER_GRID, FENCE = 101, 102, 104, 105, 107, 108
# Level from which each prop can drop. Levels 1 and 2 (the tutorial) drop
# nothing; level 3 only props that do not start the prop guide. On level 4
# every kill drops a prop until the prop guide is done, so level 4 drops
# only guide props and the guide starts with the first kill.
PROPS_FROM = {POWER_GRID: 3, FENCE: 3, BLACK_HOLE: 4, FREEZE: 4, SWAMP: 6, BARREL: 8}
GUIDE_LEVEL_PROPS = [BLACK_HOLE, FREEZE]


def make_props():
    rows = []
    for level in range(1, LEVEL_COUNT + 1):
        props = sorted(p for p, first in PROPS_FROM.items() if first <= level)
        if level == 4:
            props = GUIDE_LEVEL_PROPS
        # A quarter of the kills drop a prop from level 5 on, three in five
        # from level 63: props are what carries a medium player through a
        # crowd its rifle cannot hold.
        total = 0.08 if level == 3 else min(0.6, 0.25 + 0.006 * (level - 4))
        rate = round(total / len(props), 4) if props else 0
        rows.append({"level": level, "propExplodeRate": [{"id": p, "explodeRate": rate} for p in props]})
    return rows


# ---------------------------------------------------------------- weapons

SHOTGUN, RIFLE, HANDGUN, REPEL = 1, 2, 3, 4
# A rifle regains 1 / recoveryTime² units a second, and a shot keeps only the
# whole units, so a rifle whose refill falls short of one unit a shot runs dry
# within its bar and then fires once a second. The first two rifles refill a
# little faster than they fire: a player who aims well fires all the time
# (with 0.5 and 0.45 the energy was below 5 % in nine looks of ten on
# levels 5 to 8). From the third rifle on the energy is a limit again.
# id: (type, name, attack, attackSpeed ms, bulletCount, reload ms, recoveryTime s, unlockLevel)
WEAPONS = {
    1007: (RIFLE, "Carbine", 10, 120, 30, 1500, 0.32, 0),
    1001: (SHOTGUN, "Pump Shotgun", 12, 800, 6, 2000, 1.2, 2),
    1014: (HANDGUN, "Pistol", 30, 300, 30, 1200, 0.8, 2),
    1008: (RIFLE, "Assault Rifle", 15, 110, 35, 1500, 0.31, 6),
    1015: (HANDGUN, "Magnum", 48, 320, 8, 1300, 0.9, 10),
    1002: (SHOTGUN, "Double Barrel", 18, 750, 8, 2000, 1.1, 12),
    1009: (RIFLE, "Battle Rifle", 22, 130, 32, 1600, 0.45, 14),
    1005: (SHOTGUN, "Flamethrower", 6, 100, 60, 2500, 0.35, 18),
    1016: (HANDGUN, "Desert Hawk", 70, 300, 9, 1300, 0.85, 22),
    1010: (RIFLE, "Heavy Rifle", 32, 140, 36, 1700, 0.42, 26),
    1003: (SHOTGUN, "Combat Shotgun", 26, 700, 8, 2100, 1.1, 28),
    1020: (REPEL, "Shockwave Gun", 20, 350, 12, 1800, 0.8, 33),
    1017: (HANDGUN, "Hand Cannon", 100, 350, 8, 1400, 0.85, 36),
    1011: (RIFLE, "Pulse Rifle", 45, 100, 40, 1600, 0.38, 38),
    1004: (SHOTGUN, "Auto Shotgun", 36, 500, 10, 2200, 1.0, 44),
    1018: (HANDGUN, "Rail Pistol", 140, 300, 10, 1200, 0.8, 48),
    1012: (RIFLE, "Storm Rifle", 62, 105, 45, 1500, 0.35, 52),
    1006: (SHOTGUN, "Thunder Shotgun", 50, 650, 10, 2000, 0.95, 58),
    2001: (RIFLE, "Rotary Gun", 30, 60, 200, 2500, 0.2, 60),
}
TOP_LEVEL = 10
# Unlock offers follow these lines; the last weapon of a line points back
# to one the player owns from the start, which is never offered.
TRY_LINES = [
    [1007, 1008, 1009, 1010, 1011, 1012, 2001, 1020, 1007],
    [1014, 1015, 1016, 1017, 1018, 1014],
    [1001, 1005, 1002, 1003, 1004, 1006, 1001],
]


def upgrade_price(weapon_id, level):
    unlock = WEAPONS[weapon_id][7]
    base = 200 + 40 * unlock
    # Each level costs 30 % of the first more than the one before: with
    # 50 % the top levels of a rifle cost two battles' coins each, and the
    # medium player sat on its coins while the zombies outgrew its rifle.
    return int(round(base * (1 + 0.3 * (level - 1)) / 10) * 10)


def make_weapons():
    configs, levels, images = [], [], []
    for weapon_id, (kind, name, attack, speed, bullets, reload, recovery, unlock) in WEAPONS.items():
        configs.append({
            "id": weapon_id,
            "weaponType": kind,
            "name": name,
            "attack": attack,
            "attackSpeed": speed,
            "bulletCount": bullets,
            "reloadButtletTime": reload,
            "recoveryTime": recovery,
            "unlockLevel": unlock,
            "powerLevel": 1,
            "upLevelCoins": 0,
        })
        for level in range(1, TOP_LEVEL + 1):
            levels.append({
                "id": weapon_id,
                "levelID": level,
                "hurt": int(round(attack * (1 + 0.18 * (level - 1)))),
                "bulletTotal": bullets + int(round(bullets * 0.05 * (level - 1))),
                "replaceBulletClipTime": int(round(reload * (1 - 0.03 * (level - 1)))),
                # The top level has no next level to buy.
                "consumptionCoins": upgrade_price(weapon_id, level) if level < TOP_LEVEL else 0,
            })
        images += [f"{weapon_id}_UI", f"{weapon_id}_z"]
    relevances = []
    for line in TRY_LINES:
        for weapon_id, next_id in zip(line, line[1:]):
            relevances.append({"id": weapon_id, "maxLevel": TOP_LEVEL, "nextID": next_id})
    return configs, levels, relevances, images


# ----------------------------------------------------------------- player

def make_players():
    return [{"ID": pid, "HP": 10 + (pid - 101) // 2, "consumptionCoins": 1000 + 500 * (pid - 101)}
            for pid in range(101, 121)]


def make_zombies():
    rows = []
    for quality, (hp, speed, hurt, scale, models) in ZOMBIES.items():
        rows.append({
            "id": 100 + quality,
            "quality": quality,
            "HP": hp,
            "moveSpeed": speed,
            "hurt": hurt,
            "scale": scale,
            "zombieModeString": text(models),
        })
    return rows


def write(path, field, rows):
    full = os.path.normpath(os.path.join(ROOT, path))
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as out:
        json.dump({field: rows}, out, indent=1, ensure_ascii=False)
        out.write("\n")


def main():
    levels, mixes = make_levels()
    for mix in mixes:
        for wave in mix["zombieWeights"]:
            kinds = [int(k) for k in wave["zombieModeIDText"].split(",")]
            fixed = [int(k) for k in wave["zombieTypeString"].split(",")]
            assert UNUSED_KIND not in kinds + fixed
    configs, weapon_levels, relevances, images = make_weapons()
    write("AllPlayerConfig.json", "playerConfigs", make_players())
    write("AllTryWeaponRelevance.json", "tryWeaponRelevances", relevances)
    write("AllZombieConfig.json", "zombieConfigs", make_zombies())
    write("AllZombieWeight.json", "weightConfigs", mixes)
    write("LevelConfig/AllLevelConfig.json", "levelInfos", levels)
    write("LevelConfig/AllLevelPropExplodeRate.json", "levelPropExplodeRates", make_props())
    write("WeaponConfig/AllWeaponConfig.json", "weaponConfigs", configs)
    write("WeaponConfig/AllWeaponLevelConfig.json", "weaponLevelConfigs", weapon_levels)
    write("ImageConfig/AllWeaponImageConfig.json", "sprites", images)


if __name__ == "__main__":
    main()
