#!/usr/bin/env bash
# Builds the Debian package of the editor and its tools with CPack: kvmapmaker_VERSION_ARCH.deb
# in the build folder. Its dependencies are read from the shared libraries the programs link.
#   scripts/package.sh [BUILD_DIR]
# Install it with `apt-get install ./build/kvmapmaker_*.deb`; remove it with `apt-get remove kvmapmaker`.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
BUILD_DIR="${1:-build}"
[ -f "$BUILD_DIR/build.ninja" ] || scripts/setup.sh "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j 2 --target kvmapmaker walkgrid kvmap ptbtool datagen
(cd "$BUILD_DIR" && cpack -G DEB)
ls -l "$BUILD_DIR"/kvmapmaker_*.deb
