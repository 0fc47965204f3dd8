#!/usr/bin/env bash
# Makes the pictures in docs/ (the start screen, a first battle, the full HUD
# of a later battle, the pause dialog and a won level) with the game's own
# window on SDL's offscreen video driver: no display needed. The HUD picture
# plays on a save written beforehand (python3).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZPOST_TESTS=OFF -DZPOST_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zpost

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p docs

printf 'frames 3\n' > "$work/start.zps"
"$build/zpost" --save "$work/start.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/start.zps" --screenshot docs/start.png >/dev/null

# A first battle a few seconds in, the crosshair dragged onto the zombies.
cat > "$work/battle.zps" <<'SCRIPT'
click UIButtons/startGame
click UIManager/guide
wait 7
down 960 400
move 960 385
wait 1.5
SCRIPT
"$build/zpost" --save "$work/battle.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/battle.zps" --screenshot docs/battle.png >/dev/null

# A save whose next level is $2, with the three weapons handed out and the guides done.
seed_save() {
  python3 - "$1" "$2" <<'PY'
import json, sqlite3, sys
path, level = sys.argv[1], int(sys.argv[2])
info = {
    "canUpWeaponLevel": True, "fristEnergy": False, "fristGatlin": False, "fristShield": False,
    "guidance": {"pistol": True, "releaseSkill": True, "shotgun": True, "startGame": True,
                 "switchWeapon": True, "upWeapon": True},
    "playerCoins": 1250, "playerLevel": 101, "selectHandgunID": 1014, "selectIndex": 0,
    "selectRifeID": 1007, "selectScatterID": 1001, "unlockLevel": level,
}
db = sqlite3.connect(path)
db.execute("CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
db.execute("INSERT INTO store VALUES(?, ?)", ("PlayerInfo", json.dumps(info)))
db.execute("INSERT INTO store VALUES(?, ?)", ("WeaponList", json.dumps([1007, 1014, 1001])))
db.commit()
db.close()
PY
}

# Frames drawn one by one at the end, so that nothing is caught mid-jump of
# a line that ran many frames at once.
settle() { for _ in $(seq 1 30); do echo "frames 1"; done; }

# Level 6 some seconds in: hit points lost to the first zombies, the infinite
# energy boost on, and the crosshair aimed from head to head for a kill streak.
seed_save "$work/hud.db" 6
{ printf 'click UIButtons/startGame\nwait 22\nclick UIManager/power\naim 2.5\n'; settle; } > "$work/hud.zps"
"$build/zpost" --save "$work/hud.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/hud.zps" --screenshot docs/hud.png >/dev/null

# The pause dialog over the first battle.
printf 'click UIButtons/startGame\nclick UIManager/guide\nwait 4\nclick UIManager/pause\nframes 2\n' > "$work/pause.zps"
"$build/zpost" --save "$work/pause.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/pause.zps" --screenshot docs/pause.png >/dev/null

# The first level won: the level-passed dialog with its coins.
printf 'click UIButtons/startGame\nclick UIManager/guide\nwait 3\naim 60\nwait 2.5\nframes 2\n' > "$work/win.zps"
"$build/zpost" --save "$work/win.db" --seed 1 --lang en --size 1280x720 \
  --script "$work/win.zps" --screenshot docs/win.png >/dev/null

echo "wrote docs/start.png, docs/battle.png, docs/hud.png, docs/pause.png and docs/win.png"
