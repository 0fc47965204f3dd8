#!/usr/bin/env bash
# Makes the pictures in docs/ (the start screen and a battle) with the game's
# own window on SDL's offscreen video driver: no display needed.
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

echo "wrote docs/start.png and docs/battle.png"
