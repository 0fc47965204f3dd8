#!/usr/bin/env bash
# Soak: a bot plays for MINUTES without a restart, once under
# AddressSanitizer and UndefinedBehaviorSanitizer (build/asan) and once in
# Release (build/release), side by side, across levels, wins, losses,
# revives and the triple reward (the timed bot never shops: that is --bot-shop; the bot's
# moves live in src/app/Bot.cpp, where new screens get their turn). Reports
# sanitizer findings, battles and levels played, and resident memory at the
# start, after the first tenth of the battles, and at the end.
#
#   scripts/soak.sh MINUTES [OUT]      OUT: where runs and logs go (default build/soak)
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:?usage: scripts/soak.sh MINUTES [OUT]}
out=${2:-build/soak}
seconds=$(python3 -c "print(float('$minutes') * 60)")
jobs=${ZPOST_JOBS:-8}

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
pids=()
for build in asan release; do
  "$out/zpost-$build" --headless --save "$out/$build.db" --bot "$seconds" >"$out/$build.out" 2>"$out/$build.err" &
  pids+=($!)
done
codes=()
for pid in "${pids[@]}"; do
  set +e
  wait "$pid"
  codes+=($?)
  set -e
done

python3 - "$out" "${codes[@]}" <<'PY'
import json, re, sys
out, codes = sys.argv[1], sys.argv[2:]
bad = 0
for build, code in zip(("asan", "release"), codes):
    battles, summary = [], None
    with open(f"{out}/{build}.out", "rb") as f:
        for raw in f:
            try:
                line = json.loads(raw)
            except ValueError:
                continue
            if line.get("bot") == "battle":
                battles.append(line)
            elif line.get("bot") == "summary":
                summary = line["figures"]
    err = open(f"{out}/{build}.err", "rb").read().decode(errors="replace")
    findings = re.findall(r"(ERROR: \w+Sanitizer[^\n]*|runtime error:[^\n]*)", err)
    print(f"{build}: exit {code}, sanitizer findings: {len(findings)}")
    for f in findings[:5]:
        print("   ", f)
    if summary is None:
        print("    no summary: the run did not finish")
        bad = 1
        continue
    s = summary
    print(f"    battles {s['battles']}, wins {s['wins']}, losses {s['losses']}, revives {s['revives']}, "
          f"returns home {s['homes']}, levels played {s['levelsPlayed']} (highest {s['highestLevel']}), "
          f"frames {s['frames']}")
    tenth = battles[len(battles) // 10]["rssKb"] if battles else s["rssStartKb"]
    after = len(battles) - len(battles) // 10
    growth = (s["rssEndKb"] - tenth) / after if after > 0 else 0.0
    print(f"    resident memory: start {s['rssStartKb']} KB, after the first tenth of the battles {tenth} KB, "
          f"end {s['rssEndKb']} KB ({growth:+.2f} KB a battle since the first tenth)")
    if code != "0" or findings:
        bad = 1
sys.exit(bad)
PY
