#!/usr/bin/env bash
# Makes the bitmap fonts of the floating damage numbers under
# resources/Fonts from DejaVu Sans Bold (Debian's fonts-dejavu-core): a
# sheet picture and its description for each. Builds the sheet tool in
# BUILD (default build/release) when it is missing.
#
#   scripts/make-fonts.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
[ -f "$font" ] || { echo "make-fonts: $font is missing (install fonts-dejavu-core)" >&2; exit 1; }
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "${ZPOST_JOBS:-8}" --target make_font_sheet >/dev/null

# What the numbers show: damage, shortened thousands and millions, signs.
chars='0123456789KMX+- '
mkdir -p resources/Fonts
"$build/make_font_sheet" --font "$font" --size 44 --outline 3 --sheet 256x256 --chars "$chars" \
  --out resources/Fonts/normal
"$build/make_font_sheet" --font "$font" --size 64 --outline 4 --sheet 512x256 --chars "$chars" \
  --out resources/Fonts/headshot
echo "made resources/Fonts/normal.{png,fnt} and resources/Fonts/headshot.{png,fnt}"
