#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for
# SECONDS on its seed corpus in tests/fuzz/corpus/TARGET. New inputs go to a
# working corpus in OUT/corpus/TARGET (the checked-in seeds are only read);
# a crash leaves its input in OUT/artifacts/TARGET and fails. OUT is
# $ZPOST_FUZZ_OUT, or build/fuzz.
#
#   scripts/fuzz.sh SECONDS [TARGET...]     targets: script tables save font
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script tables save font)

build=build/fuzz
if [ "${ZPOST_FUZZ_NO_BUILD:-}" != 1 ]; then
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZPOST_FUZZ=ON -DZPOST_TESTS=OFF -DZPOST_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "${ZPOST_JOBS:-4}" $(printf -- '--target fuzz_%s ' "${targets[@]}") >/dev/null
fi

out=${ZPOST_FUZZ_OUT:-$build}
failed=0
for t in "${targets[@]}"; do
  work="$out/corpus/$t"
  artifacts="$out/artifacts/$t/"
  mkdir -p "$work" "$artifacts"
  log="$out/fuzz_$t.log"
  set +e
  "$build/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts" \
    -rss_limit_mb=2048 "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1
  code=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  if [ "$code" -eq 0 ]; then
    echo "fuzz_$t: ${seconds} s, ${runs:-?} inputs, ${cov:-cov: ?}, 0 crashes"
  else
    echo "fuzz_$t: FAILED (exit $code) after ${runs:-?} inputs; see $log and $artifacts"
    grep -E "ERROR|SUMMARY|deadly" "$log" | head -5 || true
    failed=1
  fi
done
exit "$failed"
