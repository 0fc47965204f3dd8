#!/usr/bin/env bash
# Builds zpost for the browser and serves it on this machine.
#
#   scripts/web.sh            # build, then serve on http://127.0.0.1:8022/
#   scripts/web.sh build      # build only (build/web/page holds the page)
#   scripts/web.sh serve      # serve what was built
#
# Installs what is missing (Debian's emscripten; the libraries are built
# from Debian's source packages by scripts/web/libs.sh, once, into
# build/web-libs), makes the glyph sheets and the icons with the native
# tools (build/release, or ZPOST_NATIVE_BUILD), builds the game with emcmake and writes the page.
# ZPOST_WEB_PORT picks the port.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-all}
page=build/web/page
port=${ZPOST_WEB_PORT:-8022}
jobs=${ZPOST_JOBS:-4}

build() {
  scripts/install-deps.sh
  scripts/web/libs.sh
  export NODE_PATH=/usr/share/nodejs

  # The native tools: glyph sheets and icons are drawn on this machine.
  native=${ZPOST_NATIVE_BUILD:-build/release}
  if [ ! -f "$native/build.ninja" ]; then
    cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$native" -j "$jobs" --target make_font_sheet make_web_icon >/dev/null

  python3 scripts/web/glyph-chars.py --check
  glyphs=build/web/glyphs
  mkdir -p "$glyphs"
  if [ ! -f "$glyphs/chinese.fnt" ] || [ web/glyph-chars.txt -nt "$glyphs/chinese.fnt" ]; then
    echo "web: glyph sheets"
    "$native/make_font_sheet" --font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf --size 64 --outline 0 \
      --sheet 1024x512 --chars "$(cat web/glyph-chars.txt)" --out "$glyphs/latin" --rest "$glyphs/rest.txt"
    "$native/make_font_sheet" --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --size 64 --outline 0 \
      --sheet 2048x1024 --chars "$(cat "$glyphs/rest.txt")" --out "$glyphs/chinese"
  fi

  echo "web: the game"
  emcmake cmake -S . -B build/web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DZPOST_BENCH=OFF \
    -DZPOST_WEB_GLYPHS="$PWD/$glyphs" >/dev/null
  cmake --build build/web/game -j "$jobs" --target zpost

  echo "web: the page"
  mkdir -p "$page/icons"
  cp build/web/game/zpost.js build/web/game/zpost.wasm build/web/game/zpost.data "$page/"
  cp web/index.html web/page.js web/page.css web/manifest.webmanifest "$page/"
  for size in 192 512; do
    "$native/make_web_icon" "$size" "$page/icons/icon-$size.png"
  done
  # The service worker caches this build's files under a name of their contents.
  version=$(cat "$page"/zpost.* "$page"/index.html "$page"/page.* | sha256sum | cut -c1-12)
  sed "s/@VERSION@/$version/" web/sw.js >"$page/sw.js"
  echo "web: built $page ($(du -sh "$page" | cut -f1))"
}

serve() {
  [ -f "$page/index.html" ] || { echo "web: nothing built yet: scripts/web.sh build" >&2; exit 1; }
  echo "web: serving zpost at http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
}

case "$what" in
  all) build; serve ;;
  build) build ;;
  serve) serve ;;
  *) echo "usage: scripts/web.sh [build|serve]" >&2; exit 2 ;;
esac
