#!/usr/bin/env bash
# Makes the pictures in docs/ (the start screen, a first battle, the full HUD
# of a later battle (also in Chinese), the wasteland, the pause dialog, a won
# level, props on the field, the zombie kinds, the shop, the statistics and
# the guides, the weapons in hand, a shotgun's kick, its refill dip and the
# street's shop signs; the park, a blow at the post, a head-shot kill
# mid-burst, the blood two kills leave on the road and on a house front, a
# rifle's casing and a strip of eight moments of zombies walking, hit and
# dying; the weapon screen's locked cards, every prop held in both
# layouts, the left-handed prop guide and the stand-in video, in English and
# Chinese) with the game's own window on SDL's offscreen video driver: no display
# needed. The later battles play on saves written beforehand (python3).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZPOST_TESTS=OFF -DZPOST_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target zpost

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
seed_save() { python3 scripts/seed_save.py "$1" "$2" --armed; }

# Frames drawn one by one at the end, so that nothing is caught mid-jump of
# a line that ran many frames at once.
settle() { for _ in $(seq 1 30); do echo "frames 1"; done; }

# Level 6 some seconds in: hit points lost to the first zombies, the infinite
# energy boost on, and the crosshair aimed from head to head for a kill streak.
seed_save "$work/hud.db" 6
{ printf 'click UIButtons/startGame\nwait 22\nclick UIManager/power\naim 2.5\n'; settle; } > "$work/hud.zps"
"$build/zpost" --save "$work/hud.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/hud.zps" --screenshot docs/hud.png >/dev/null
# The same battle in Chinese: every caption from the Chinese font, none a box.
seed_save "$work/hud_zh.db" 6
"$build/zpost" --save "$work/hud_zh.db" --seed 7 --lang zh_CN --size 1280x720 \
  --script "$work/hud.zps" --screenshot docs/hud_zh.png >/dev/null

# The third environment, the wasteland of level 11: ruins with broken and
# boarded windows, a road block, rusty drums.
seed_save "$work/wasteland.db" 11
printf 'click UIButtons/startGame\nwait 12\nframes 2\n' > "$work/wasteland.zps"
"$build/zpost" --save "$work/wasteland.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/wasteland.zps" --screenshot docs/wasteland.png >/dev/null

# The pause dialog over the first battle.
printf 'click UIButtons/startGame\nclick UIManager/guide\nwait 4\nclick UIManager/pause\nframes 2\n' > "$work/pause.zps"
"$build/zpost" --save "$work/pause.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/pause.zps" --screenshot docs/pause.png >/dev/null

# The first level won: the level-passed dialog with its coins.
printf 'click UIButtons/startGame\nclick UIManager/guide\nwait 3\naim 60\nwait 2.5\nframes 2\n' > "$work/win.zps"
"$build/zpost" --save "$work/win.db" --seed 1 --lang en --size 1280x720 \
  --script "$work/win.zps" --screenshot docs/win.png >/dev/null


# Props on the field and a coin on its way to the counter: level 6 before the
# prop guide, where every kill drops a prop. The save is written beforehand in
# the game's own format (the table store(key, value) with JSON values).
python3 - "$work/props.db" <<'PY'
import json, sqlite3, sys
info = {
    "canUpWeaponLevel": True, "fristEnergy": False, "fristGatlin": False, "fristShield": False,
    "guidance": {"pistol": True, "releaseSkill": False, "shotgun": True, "startGame": True,
                 "switchWeapon": True, "upWeapon": True},
    "playerCoins": 0, "playerLevel": 101, "selectHandgunID": 0, "selectIndex": 0,
    "selectRifeID": 1007, "selectScatterID": 0, "unlockLevel": 6,
}
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
db.execute("INSERT INTO store VALUES(?, ?)", ("PlayerInfo", json.dumps(info)))
db.execute("INSERT INTO store VALUES(?, ?)", ("WeaponList", json.dumps([1007])))
db.commit()
PY
# The crosshair held where the zombies of the right-hand lane pass with their
# heads; after the third head shot the props that came go onto the street.
cat > "$work/props.zps" <<'SCRIPT'
click UIButtons/startGame
wait 4
down 960 540
move 1260 500
wait 20.8
up
drag PropTooltip/marshUI 760 430
drag PropTooltip/blackHoleUI 1000 520
drag PropTooltip/frozenUI 1150 470
frames 3
SCRIPT
"$build/zpost" --save "$work/props.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/props.zps" --screenshot docs/props.png >/dev/null

# The weapon screen on level 16: the rifle list with two rifles unlocked by
# the levels passed (their stars), the rest locked, and one upgrade bought.
seed_save "$work/shop.db" 16
printf 'frames 3\nclick UIButtons/fusillade\nclick WeaponSelect/weaponUpLevel\nframes 3\n' > "$work/shop.zps"
"$build/zpost" --save "$work/shop.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/shop.zps" --screenshot docs/shop.png >/dev/null

# A weapon offered for a try-out on leaving level 4 won (seed 2 draws one).
seed_save "$work/tryout.db" 4
printf 'click UIButtons/startGame\nwait 1\naim 200\nwait 3\nclick WinDialog/startGameButton\nframes 3\n' > "$work/tryout.zps"
"$build/zpost" --save "$work/tryout.db" --seed 2 --lang en --size 1280x720 \
  --script "$work/tryout.zps" --screenshot docs/tryout.png >/dev/null

# The offline reward after two hours away: more than half an hour's worth opens the dialog.
seed_save "$work/offline.db" 16
printf 'click UIButtons/startGame\nclick UIManager/pause\nclock +7200\nclick PauseDialog/leaveButton\nframes 2\nclick OffAction/OffAction\nframes 3\n' > "$work/offline.zps"
"$build/zpost" --save "$work/offline.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/offline.zps" --screenshot docs/offline.png >/dev/null

# Every zombie kind on the near street at once (the hidden --stress-kinds
# option), 2.3 s after they came: the three auras with their rings and
# badges and the zombies they buff, the healer's box, the shield, the
# flames, the gold coin carrier, the thrower's attack bar.
printf 'frames 140\n' > "$work/kinds.zps"
"$build/zpost" --save "$work/kinds.db" --seed 7 --lang en --size 1280x720 --stress-kinds \
  --script "$work/kinds.zps" --screenshot docs/kinds.png >/dev/null


# The weapons in hand in level 6's park, each a second after it was taken
# in hand: the rifle, the handgun, the shotgun and the rotary gun of the
# boost, the lower right of each picture in a grid (docs/look/weapons.png).
# Then the shotgun 0.02, 0.05, 0.1 and 0.4 s into aiming at the zombies (its
# first shot and its kick), and held on them until its energy bar is empty
# (the dip while it refills; the lower two thirds of the picture).
held() {
  seed_save "$work/held_$1.db" 6
  printf "$2" > "$work/held_$1.zps"
  "$build/zpost" --save "$work/held_$1.db" --seed 7 --lang en --size 1280x720 \
    --script "$work/held_$1.zps" --screenshot "$work/held_$1.png" >/dev/null
}
held rifle 'click UIButtons/startGame\nwait 3\nframes 2\n'
held pistol 'click UIButtons/startGame\nwait 3\nclick HUD/pistolButton\nwait 1\nframes 2\n'
held shotgun 'click UIButtons/startGame\nwait 3\nclick HUD/shotgunButton\nwait 1\nframes 2\n'
held rotary 'click UIButtons/startGame\nwait 3\nclick UIManager/gateling\nwait 1\nframes 2\n'
python3 scripts/picture_grid.py docs/look/weapons.png --crop 560 300 1280 720 \
  "$work"/held_{rifle,pistol,shotgun,rotary}.png
for t in 0.02 0.05 0.1 0.4; do
  held "kick$t" "click UIButtons/startGame\nwait 6\nclick HUD/shotgunButton\nwait 0.5\naim $t\n"
done
python3 scripts/picture_grid.py docs/look/shotgun-kick.png --columns 4 --crop 700 360 1280 720 \
  "$work"/held_kick{0.02,0.05,0.1,0.4}.png
held dry 'click UIButtons/startGame\nwait 4\nclick HUD/shotgunButton\nwait 0.5\naim 12\n'
python3 scripts/picture_grid.py docs/look/refill-dip.png --crop 0 240 1280 720 "$work/held_dry.png"

# The shop signs on the first battle's street, twice the size.
python3 scripts/picture_grid.py docs/look/shop-signs.png --scale 2 --crop 180 270 1160 390 docs/battle.png

# The sun's shadows: the same kinds on low graphics (chosen on the start
# screen into the save first) and on high (the default).
printf 'frames 2\nclick StartPanel/settingsButton\nclick SettingsPanel/graphicsButton\nclick SettingsPanel/closeButton\nframes 2\nquit\n' > "$work/low.zps"
"$build/zpost" --save "$work/low.db" --seed 7 --lang en --size 1280x720 --script "$work/low.zps" >/dev/null
"$build/zpost" --save "$work/low.db" --seed 7 --lang en --size 1280x720 --stress-kinds \
  --script "$work/kinds.zps" --screenshot docs/look/shadows-low.png >/dev/null
"$build/zpost" --save "$work/high.db" --seed 7 --lang en --size 1280x720 --stress-kinds \
  --script "$work/kinds.zps" --screenshot docs/look/shadows-high.png >/dev/null

# The park of level 6 some seconds in: hedges, trees in brick planters, a bright noon.
seed_save "$work/park.db" 6
printf 'click UIButtons/startGame\nwait 12\nframes 2\n' > "$work/park.zps"
"$build/zpost" --save "$work/park.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/park.zps" --screenshot docs/park.png >/dev/null

# The first blow at the post in level 5 (the park), a moment after it: the
# red vignette and the jolt.
python3 scripts/seed_save.py "$work/post-hit.db" 5
printf 'click UIButtons/startGame\nwait 14.5\nframes 3\n' > "$work/post-hit.zps"
"$build/zpost" --save "$work/post-hit.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/post-hit.zps" --screenshot docs/look/post-hit.png >/dev/null

# Blood after two kills on level 16's street, with the pistol, whose head
# shot kills at once: the zombie rounding the red car 3 m from the right
# house front, then one in the middle of the road 8 m in front of the post.
# A moment after the second kill its head bursts; half a second on, the
# stain lies on the road and the splash on the house front (the first
# kill's ground stain is behind the car). The finger is up after the aim, so
# the camera stays where the aim turned it.
two_kills='click UIButtons/startGame
click HUD/pistolButton
wait 21.2
down 960 540
move 1760 530
up
aim 0.2
down 960 540
move 488 520
up'
seed_save "$work/headshot.db" 16
printf '%s\naim 0.28\nframes 2\n' "$two_kills" > "$work/headshot.zps"
"$build/zpost" --save "$work/headshot.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/headshot.zps" --screenshot docs/look/headshot.png >/dev/null
seed_save "$work/decals.db" 16
{ printf '%s\naim 0.3\nwait 0.5\n' "$two_kills"; for _ in $(seq 1 10); do echo "frames 1"; done; } > "$work/decals.zps"
"$build/zpost" --save "$work/decals.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/decals.zps" --screenshot docs/look/decals.png >/dev/null

# The first battle 0.08 s after a rifle shot: the casing of the shot
# tumbling away to the right of the rifle.
first_shots='click UIButtons/startGame
click UIManager/guide
wait 3'
printf '%s\naim 0.7\n' "$first_shots" > "$work/casings.zps"
"$build/zpost" --save "$work/casings.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/casings.zps" --screenshot docs/look/casings.png >/dev/null

# Eight moments of the first battle a little later (zombies 17 to 30 m
# off), 0.2 to 0.4 s apart, cut from the middle of the picture, halved and
# laid in two rows: zombies walking in, hits flashing them, head-shot kills
# bursting and leaving their stains.
strip=()
for aim in 0.1 0.28 0.52 0.8 1.05 1.4 1.7 2.0; do
  printf 'click UIButtons/startGame\nclick UIManager/guide\nwait 9\naim %s\n' "$aim" > "$work/strip-$aim.zps"
  "$build/zpost" --save "$work/strip-$aim.db" --seed 7 --lang en --size 1280x720 \
    --script "$work/strip-$aim.zps" --screenshot "$work/strip-$aim.png" >/dev/null
  strip+=("$work/strip-$aim.png")
done
python3 scripts/frame_strip.py docs/zombies-strip.png 4 280 200 720 300 "${strip[@]}"

# The guided first battles from a fresh save, as a new player meets them:
# level 1 won, then level 2's handgun lesson (the speech box over the big
# zombie), its hole over the handgun button, the shotgun lesson in Chinese;
# the prop guide on level 4; the upgrade guide on the start screen.
first_level='click UIButtons/startGame
click UIManager/guide
aim 60
wait 2.5'
lessons="$first_level
click WinDialog/nextLevel
wait 1.5"
shoot() {  # NAME LANG SCRIPT
  printf '%s\n' "$3" > "$work/$1.zps"
  "$build/zpost" --save "$work/$1.db" --seed 7 --lang "$2" --size 1280x720 \
    --script "$work/$1.zps" --screenshot "docs/$1.png" >/dev/null
}
shoot guide-pistol en "$lessons"
shoot guide-pistol-button en "$lessons
click NewGuideline/background
frames 2"
shoot guide-shotgun-zh zh_CN "$lessons
click NewGuideline/background
click HUD/pistolButton
aim 30
wait 1"
shoot guide-prop en "$lessons
click NewGuideline/background
click HUD/pistolButton
aim 30
wait 1
click NewGuideline/background
click HUD/shotgunButton
aim 120
wait 2.5
click WinDialog/nextLevel
aim 120
wait 2.5
click WinDialog/nextLevel
aim 12
wait 3"
shoot guide-upgrade-zh zh_CN "$first_level
click WinDialog/startGameButton
wait 1
click UIButtons/fusillade
wait 0.5"

# The statistics panel after two levels won with the starting rifle (on a
# save whose guides are done, so that none holds the buttons).
seed_save "$work/statistics.db" 1
printf 'click UIButtons/startGame\naim 60\nwait 3\nclick WinDialog/nextLevel\naim 90\nwait 3\nclick WinDialog/startGameButton\nframes 2\nclick StartPanel/statisticsButton\nframes 3\n' > "$work/statistics.zps"
"$build/zpost" --save "$work/statistics.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/statistics.zps" --screenshot docs/statistics.png >/dev/null
# The weapon screen on level 9: the rifles and the shotguns, most still
# locked, each with the level that unlocks it above its bars.
seed_save "$work/locked.db" 9
printf 'frames 3\nclick UIButtons/fusillade\nframes 3\n' > "$work/locked.zps"
"$build/zpost" --save "$work/locked.db" --seed 7 --lang en --size 1280x720 \
  --script "$work/locked.zps" --screenshot docs/shop-locked.png >/dev/null
seed_save "$work/locked_zh.db" 9
printf 'frames 3\nclick UIButtons/meleeAttackGroup\nframes 3\n' > "$work/locked_zh.zps"
"$build/zpost" --save "$work/locked_zh.db" --seed 7 --lang zh_CN --size 1280x720 \
  --script "$work/locked_zh.zps" --screenshot docs/shop-locked-zh.png >/dev/null

# Every prop held (--props-held), in the right-handed layout and in the
# left-handed one, the crosshair a little low on the street.
left_handed='click StartPanel/settingsButton
click SettingsPanel/leftHandedButton
click SettingsPanel/closeButton'
held='click UIButtons/startGame
wait 4
down 960 540
move 960 470
wait 1
up
frames 3'
seed_save "$work/held.db" 6
printf '%s\n' "$held" > "$work/held.zps"
"$build/zpost" --save "$work/held.db" --seed 7 --lang en --size 1280x720 --props-held \
  --script "$work/held.zps" --screenshot docs/props-held.png >/dev/null
seed_save "$work/held_left_zh.db" 6
printf '%s\n%s\n' "$left_handed" "$held" > "$work/held_left_zh.zps"
"$build/zpost" --save "$work/held_left_zh.db" --seed 7 --lang zh_CN --size 1280x720 --props-held \
  --script "$work/held_left_zh.zps" --screenshot docs/props-held-left-zh.png >/dev/null

# The prop guide in the left-handed layout: level 4 before it is done, the
# first kill drops a prop and the guide lights the panel on the right.
for lang in en zh_CN; do
  name=guide-prop-left; [ "$lang" = en ] || name=guide-prop-left-zh
  python3 scripts/seed_save.py "$work/$name.db" 4 --armed --prop-guide
  printf '%s\nclick UIButtons/startGame\nwait 1\naim 12\nframes 20\n' "$left_handed" > "$work/$name.zps"
  "$build/zpost" --save "$work/$name.db" --seed 7 --lang "$lang" --size 1280x720 \
    --script "$work/$name.zps" --screenshot "docs/$name.png" >/dev/null
done

# The stand-in video of the window (no phone to show one): the win dialog's
# x3 pressed after level 1, a second into its countdown.
for lang in en zh_CN; do
  name=video; [ "$lang" = en ] || name=video-zh
  seed_save "$work/$name.db" 1
  printf 'click UIButtons/startGame\naim 60\nwait 2.5\nclick WinDialog/tripleButton\nwait 1.2\nframes 2\n' > "$work/$name.zps"
  "$build/zpost" --save "$work/$name.db" --seed 7 --lang "$lang" --size 1280x720 \
    --script "$work/$name.zps" --screenshot "docs/$name.png" >/dev/null
done

echo "wrote docs/start.png, docs/battle.png, docs/hud.png, docs/hud_zh.png, docs/pause.png, docs/win.png, docs/props.png, docs/shop.png, docs/tryout.png, docs/offline.png, docs/kinds.png, docs/wasteland.png, docs/park.png, docs/statistics.png, docs/look/shadows-*.png, docs/look/post-hit.png, docs/look/headshot.png, docs/look/decals.png, docs/look/casings.png, docs/zombies-strip.png, the guides' docs/guide-*.png, docs/shop-locked*.png, docs/props-held*.png and docs/video*.png"
