#!/usr/bin/env bash
# A picture of the editor without a screen: starts it in a virtual X display (Xvfb), paints a
# few tiles through its own input path, and saves what the X server shows of the window.
#
#   scripts/screenshot.sh [OUTPUT.png]      (default: editor-screenshot.png here)
#
# BUILD_DIR (default build) is the build tree, DATA_DIR (default data) the data tree; the
# demo tree is generated there when it is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-editor-screenshot.png}")"
build="$(realpath -m "${BUILD_DIR:-$root/build}")"
data="$(realpath -m "${DATA_DIR:-$root/data}")"

if [ ! -x "$build/app/kvmapmaker" ] || [ ! -x "$build/tools/datagen/datagen" ]; then
  echo "Building the editor and the generator in $build ..."
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target kvmapmaker datagen
fi
if [ ! -f "$data/support/korrin.cfg" ]; then
  echo "Generating the demo data tree in $data ..."
  "$build/tools/datagen/datagen" "$data"
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)"; exit 1; }

cd "$data"
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/app/kvmapmaker" --screenshot "$out" --quit-after 60000
echo "$out"
