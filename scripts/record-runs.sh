#!/usr/bin/env bash
# Plays a fixed set of headless runs, each with its own seed on a fresh save,
# and writes each run's output to OUTDIR/NAME.out. Builds nothing: it takes
# the Release binary (build/release/zpost, or $ZPOST). Two recordings of the
# same game match byte for byte, so `diff -r` of two OUTDIRs shows any change
# in behaviour.
#
#   scripts/record-runs.sh OUTDIR
#
# A run that starts past level 1 gets a save written beforehand in the game's
# own format (the table store(key, value) with JSON values), with the tutorial
# done; this needs python3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -ne 1 ]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
out=$1
zpost=${ZPOST:-$root/build/release/zpost}
if [ ! -x "$zpost" ]; then
  echo "no zpost binary at $zpost (build Release first)" >&2
  exit 2
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A save whose next level is $2, with the starting rifle and no guides left.
seed_save() { python3 "$root/scripts/seed_save.py" "$1" "$2"; }

# NAME SEED LEVEL SCRIPT: LEVEL 1 plays on a save that does not exist yet.
play() {
  local name=$1 seed=$2 level=$3 script=$4
  local save="$work/$name.db"
  if [ "$level" -gt 1 ]; then seed_save "$save" "$level"; fi
  local code=0
  "$zpost" --headless --save "$save" --seed "$seed" --lang en --script "$script" >"$out/$name.out" || code=$?
  if [ "$code" -ne 0 ]; then
    echo "$name: zpost exited with $code" >&2
    exit 1
  fi
  echo "$name: $(wc -l <"$out/$name.out") lines"
}

play demo 1 1 "$root/scripts/demo.zps"
play level1-win 3 1 "$root/scripts/runs/level1-win.zps"
play level5-win 5 5 "$root/scripts/runs/level5-win.zps"
play level5-loss 9 5 "$root/scripts/runs/level5-loss.zps"
