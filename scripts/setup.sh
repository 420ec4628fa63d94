#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, then configures and builds.
# Quick when everything is already there: only missing packages are installed.
#   scripts/setup.sh [BUILD_DIR] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  clang-14 libclang-rt-14-dev llvm-14
  qt6-base-dev qt6-base-dev-tools libgl-dev
  liblzo2-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core x11-common
  libstorm-dev python3-lzo imagemagick
  xvfb xauth xdotool
  dpkg-dev file
  lintian help2man desktop-file-utils appstream librsvg2-bin libqt6svg6
  tiled
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR="${1:-build}"
shift || true
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
fi
# Compiler cache keys relative to the tree, so every clone shares what another compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --build "$BUILD_DIR" -j "$(nproc)"
