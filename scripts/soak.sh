#!/usr/bin/env bash
# Soak: the shopping bot plays the levels for MINUTES, once under
# AddressSanitizer and UndefinedBehaviorSanitizer (build/asan) and once in
# Release (build/release), side by side (two processes). For the first half
# of the minutes each build plays runs one after the other, each on a fresh
# save with the next seed: levels 1 to 80 with the focused shop between
# battles and a perfect aim (the skill that wins), until the level run ends.
# For the second half it plays level 80 again and again in one process (a
# save at level 80 with the three starting weapons; the bot that also loses,
# revives and goes home), where the pools have grown after a few battles.
# Reports the sanitizer findings, battles, levels passed, and resident
# memory per battle as the slope of a straight line through the battles'
# figures: after battle 100 of a run, and for the level-80 run after battle
# 20. Fails on a finding, on a battle that does not end (the bot stops with
# exit code 2), and on a run that does not finish.
#
#   scripts/soak.sh MINUTES [OUT]      OUT: where runs and logs go (default build/soak)
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:?usage: scripts/soak.sh MINUTES [OUT]}
out=${2:-build/soak}
jobs=${ZPOST_JOBS:-4}

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZPOST_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs" --target zpost >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$jobs" --target zpost >/dev/null

rm -rf "$out"
mkdir -p "$out"
# Copies, so that a rebuild while the soak runs changes nothing under it.
for build in asan release; do cp "build/$build/zpost" "$out/zpost-$build"; done

# A smaller quarantine than ASan's 256 MB, so that its memory figures settle.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:quarantine_size_mb=32
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy

# Level runs until `half`, then level 80 until `end`; one line "RUN CODE" a
# run in BUILD-runs.txt.
play() {
  local build=$1 half=$2 end=$3 seed=1 left code
  while left=$(( half - $(date +%s) )); (( left > 10 )); do
    set +e
    "$out/zpost-$build" --headless --save "$out/$build-$seed.db" --seed "$seed" --bot "$left" \
      --bot-levels 80 --bot-shop-focused >"$out/$build-$seed.out" 2>"$out/$build-$seed.err"
    code=$?
    set -e
    echo "$seed $code" >>"$out/$build-runs.txt"
    seed=$(( seed + 1 ))
  done
  python3 scripts/seed_save.py "$out/$build-level80.db" 80 --armed
  set +e
  "$out/zpost-$build" --headless --save "$out/$build-level80.db" --seed 80 --bot $(( end - $(date +%s) )) \
    >"$out/$build-level80.out" 2>"$out/$build-level80.err"
  code=$?
  set -e
  echo "level80 $code" >>"$out/$build-runs.txt"
}

start=$(date +%s)
seconds=$(python3 -c "print(int(float('$minutes') * 60))")
pids=()
for build in asan release; do
  play "$build" $(( start + seconds / 2 )) $(( start + seconds )) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

python3 - "$out" <<'PY'
import json, re, sys
out = sys.argv[1]
bad = 0


def slope(points):
    """Least-squares slope of (x, y) points; None with fewer than ten."""
    if len(points) < 10:
        return None
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else None


for build in ("asan", "release"):
    try:
        runs = [line.split() for line in open(f"{out}/{build}-runs.txt")]
    except FileNotFoundError:
        runs = []
    total_battles = total_findings = 0
    print(f"{build}: {len(runs)} runs")
    for seed, code in runs:
        battles, summary = [], None
        with open(f"{out}/{build}-{seed}.out", "rb") as f:
            for raw in f:
                try:
                    line = json.loads(raw)
                except ValueError:
                    continue
                if line.get("bot") == "battle":
                    battles.append(line)
                elif line.get("bot") == "summary":
                    summary = line["figures"]
        err = open(f"{out}/{build}-{seed}.err", "rb").read().decode(errors="replace")
        findings = re.findall(r"(ERROR: \w+Sanitizer[^\n]*|runtime error:[^\n]*|LeakSanitizer[^\n]*)", err)
        hung = "does not end" in err or "no hit points left" in err
        total_battles += len(battles)
        total_findings += len(findings)
        won = [b["level"] for b in battles if b["result"] == "won"]
        after = 20 if seed == "level80" else 100
        grown = [(i, b["rssKb"]) for i, b in enumerate(battles) if i >= after]
        per_battle = slope(grown)
        memory = f"{per_battle:+.2f} KB a battle over battles {after} to {len(battles) - 1}" \
            if per_battle is not None else f"fewer than {after + 10} battles: no figure"
        print(f"  run {seed}: exit {code}, battles {len(battles)}, highest level passed {max(won) if won else 0}, "
              f"sanitizer findings {len(findings)}, battle that did not end: {'yes' if hung else 'no'}")
        if summary:
            print(f"    resident memory {summary['rssStartKb']} KB at the start, {summary['rssEndKb']} KB at the end; "
                  f"{memory}")
        else:
            print("    no summary: the run did not finish")
        for finding in findings[:5]:
            print("    ", finding)
        # The last run may be cut by the time limit; it still ends with a summary.
        if code != "0" or findings or hung or summary is None:
            bad = 1
    print(f"  in all: {total_battles} battles, {total_findings} sanitizer findings")
sys.exit(bad)
PY
