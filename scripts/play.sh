#!/usr/bin/env bash
# Installs what is missing, builds zpost and starts it: the game window where
# there is a display, a scripted headless demo where there is none.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZPOST_TESTS=OFF -DZPOST_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zpost

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  set +e
  "$build/zpost" "$@"
  code=$?
  set -e
  [ "$code" -ne 2 ] && exit "$code"
  echo "(the window could not be opened; playing the headless demo instead)"
else
  echo "No display found: playing the scripted headless demo (a JSON line per event)."
fi
# The demo plays on a fresh save of its own, leaving the player's progress alone.
demo_save=$(mktemp -d)/demo.db
exec "$build/zpost" --headless --save "$demo_save" --script scripts/demo.zps "$@"
