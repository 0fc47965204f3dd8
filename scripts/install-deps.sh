#!/usr/bin/env bash
# Installs the Debian packages that zpost needs to build, test and run.
# Does nothing when they are all present. Needs root or sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev
  libsqlite3-dev nlohmann-json3-dev libpugixml-dev libfmt-dev
  fonts-dejavu-core fonts-wqy-microhei libgl1-mesa-dri libegl-mesa0 xvfb xauth xdotool
  clang libclang-rt-14-dev python3 glslang-tools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
