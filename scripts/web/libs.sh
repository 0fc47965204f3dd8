#!/usr/bin/env bash
# Installs the browser tool chain (Debian's emscripten) when it is missing,
# fetches Debian's source packages of the libraries the game links and builds
# them for WebAssembly into a cache under build/ (never committed). Builds
# each library once; removing its folder under build/web-libs builds it again.
#
#   scripts/web/libs.sh            # everything
set -euo pipefail
cd "$(dirname "$0")/../.."

root=$PWD/build/web-libs
src=$root/src
prefix=$root/prefix
jobs=${ZPOST_JOBS:-4}
mkdir -p "$src" "$prefix/lib" "$prefix/include"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# --- the tool chain -------------------------------------------------------
need=()
for p in emscripten binaryen tcl dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "web: installing ${need[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${need[@]}"
fi
# emcc's JavaScript passes need Debian's node modules (acorn, terser).
export NODE_PATH=/usr/share/nodejs

# --- Debian's source packages ---------------------------------------------
packages=(bullet recastnavigation sqlite3 pugixml fmtlib libsdl2 benchmark)
enable_sources() {
  local list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ] && grep -q '^Types: deb$' "$list"; then
    echo "web: enabling Debian's source entries"
    $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$list"
    $sudo apt-get update -qq
  elif [ -f /etc/apt/sources.list ] && ! grep -q '^deb-src ' /etc/apt/sources.list; then
    echo "web: adding Debian's source entries"
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee -a /etc/apt/sources.list >/dev/null
    $sudo apt-get update -qq
  else
    $sudo apt-get update -qq
  fi
}
fetched() { compgen -G "$src/$1-*/" >/dev/null || compgen -G "$src/$1_*.dsc" >/dev/null; }
missing=()
for p in "${packages[@]}"; do fetched "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  enable_sources
  (cd "$src" && apt-get source --download-only "${missing[@]}")
fi
# Unpacks each source package once (dpkg-source applies Debian's patches).
unpacked() {
  local dsc
  dsc=$(ls "$src/$1"_*.dsc | head -1)
  local dir
  dir=$src/$1
  if [ ! -d "$dir" ]; then
    (cd "$src" && dpkg-source --no-check -x "$dsc" "$1" >/dev/null)
  fi
  echo "$dir"
}

cmake_lib() {  # name source-dir stamp-file cmake-args...
  local name=$1 dir=$2 stamp=$3; shift 3
  [ -f "$prefix/$stamp" ] && return 0
  echo "web: building $name"
  emcmake cmake -S "$dir" -B "$root/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$root/build-$name.log"
  cmake --build "$root/build-$name" -j "$jobs" >>"$root/build-$name.log"
  cmake --install "$root/build-$name" >>"$root/build-$name.log"
}

# Bullet: the collision world and its maths only.
cmake_lib bullet "$(unpacked bullet)" lib/libBulletCollision.a \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF

cmake_lib recast "$(unpacked recastnavigation)" lib/libDetourCrowd.a \
  -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

cmake_lib pugixml "$(unpacked pugixml)" lib/libpugixml.a -DPUGIXML_BUILD_TESTS=OFF

cmake_lib fmt "$(unpacked fmtlib)" lib/libfmt.a -DFMT_TEST=OFF -DFMT_DOC=OFF

cmake_lib sdl2 "$(unpacked libsdl2)" lib/libSDL2.a -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

# SQLite: its amalgamation, made by its own configure, compiled as one file.
if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  echo "web: building sqlite3"
  dir=$(unpacked sqlite3)
  if [ ! -f "$root/build-sqlite3/sqlite3.c" ]; then
    mkdir -p "$root/build-sqlite3"
    (cd "$root/build-sqlite3" && "$dir/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1)
  fi
  emcc -O2 -c "$root/build-sqlite3/sqlite3.c" -o "$root/build-sqlite3/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$root/build-sqlite3/sqlite3.o"
  cp "$root/build-sqlite3/sqlite3.h" "$root/build-sqlite3/sqlite3ext.h" "$prefix/include/"
fi
# Google Benchmark, for the battle benchmark under node.
cmake_lib benchmark "$(unpacked benchmark)" lib/libbenchmark.a -DBENCHMARK_ENABLE_TESTING=OFF \
  -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF \
  -DGIT_VERSION=1.7.1 -DHAVE_STD_REGEX=ON -DHAVE_POSIX_REGEX=OFF -DHAVE_STEADY_CLOCK=ON \
  -DCMAKE_CXX_FLAGS=-fexceptions

# Headers only: nlohmann-json and stb, from the Debian packages the native
# build uses (the same versions).
for p in nlohmann-json3-dev libstb-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
    $sudo apt-get install -y --no-install-recommends "$p"; }
done
mkdir -p "$prefix/include/json"
[ -d "$prefix/include/json/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/json/"
[ -d "$prefix/include/stb" ] || cp -r /usr/include/stb "$prefix/include/"
echo "web: libraries ready under build/web-libs/prefix"
