#!/usr/bin/env bash
# Plays every level from 1 to 80 with the bot on a few seeds (Release
# build): with every help that isolates the zombies' side (the player
# table's top level with its hit points refilled every physics step, the
# weapon table's strongest rifle, no props), every level must be won and no
# zombie may break its kind's rules (stand idle past its times, walk slower
# than its speed, a sprinter that never runs). One line per seed.
#
#   scripts/level-run.sh [SEED...]      # default seeds: 1 3 7 11
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 8 --target zpost

seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 3 7 11)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for seed in "${seeds[@]}"; do
  out="$work/run-$seed.txt"
  if "$build/zpost" --headless --save "$work/levels-$seed.db" --seed "$seed" --bot-levels 80 \
       --bot-full-hp --bot-best-rifle --bot-shoot-only >"$out" 2>"$work/err-$seed.txt"; then
    python3 - "$seed" "$out" <<'PY'
import json, sys
seed, path = sys.argv[1], sys.argv[2]
won, tries, longest = set(), 0, 0.0
for line in open(path):
    if not line.startswith('{"bot"'):
        continue
    j = json.loads(line)
    if j["bot"] == "battle":
        tries += 1
        longest = max(longest, j["seconds"])
        if j["result"] == "won":
            won.add(j["level"])
missing = [l for l in range(1, 81) if l not in won]
print(f"seed {seed}: {len(won)} of 80 levels won in {tries} battles, longest {longest:.0f} s of game time"
      + (f", not won: {missing}" if missing else ""))
sys.exit(1 if missing else 0)
PY
  else
    echo "seed $seed: $(tail -c 600 "$work/err-$seed.txt")"
    failed=1
  fi
done
exit $failed
