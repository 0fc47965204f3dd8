#!/usr/bin/env bash
# Installs what is missing, builds zpost with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, a short kill test, each
# fuzz target for a few seconds, and the browser build played in chromium
# (scripts/web/test.sh; ZPOST_SKIP_WEB=1 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZPOST_SANITIZE=ON
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The kill test's short form: the sanitizer build killed 25 times mid-play.
python3 scripts/kill_test.py "$build/zpost" 25 --work "$build/kill-test"

# Short forms of the byte flips (every damaged value reported, none costing
# more than its last write) and of the script fuzzer (no abort).
python3 scripts/byte_flips.py "$build/zpost" 20 --jobs 2 --work "$build/byte-flips"
python3 scripts/script_fuzz.py "$build/zpost" 30 --jobs 2 --work "$build/script-fuzz"

# Each fuzz target for a few seconds on its seed corpus (clang, build/fuzz).
scripts/fuzz.sh 10

# The browser build, played by touch in Debian's chromium (libraries cached
# under build/web-libs after the first run).
if [ "${ZPOST_SKIP_WEB:-0}" != 1 ]; then
  ZPOST_NATIVE_BUILD=build/asan scripts/web/test.sh
fi
