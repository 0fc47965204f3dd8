#!/usr/bin/env bash
# The battle benchmark built for WebAssembly and run under node, beside the
# native one, in turns (native, WebAssembly, native, WebAssembly): the cost
# per frame at 50, 250 and 1,000 zombies.
#
#   scripts/web/bench.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
jobs=${ZPOST_JOBS:-4}

scripts/web/libs.sh >/dev/null
if [ ! -f build/release/build.ninja ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZPOST_BENCH=ON >/dev/null
fi
cmake --build build/release -j "$jobs" --target battle_bench >/dev/null
emcmake cmake -S . -B build/web/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZPOST_BENCH=ON \
  -DZPOST_WEB_GLYPHS="$PWD/build/web/glyphs" >/dev/null
cmake --build build/web/bench -j "$jobs" --target battle_bench >/dev/null

filter='BM_Battle/zombies:(50|250|1000)/'
for round in 1 2; do
  echo "== native, round $round"
  build/release/battle_bench --benchmark_filter="$filter" 2>/dev/null | grep BM_
  echo "== WebAssembly under node $(node --version), round $round"
  # Node's own fetch would take the .wasm path for an address.
  node --no-experimental-fetch build/web/bench/battle_bench.js --benchmark_filter="$filter" 2>/dev/null | grep BM_
done
