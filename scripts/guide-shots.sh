#!/usr/bin/env bash
# Remakes the pictures of docs/guide.md and the README from the real programs: the editor in
# a virtual X display (Xvfb) driven by its own --screenshot option, and maps rendered by
# `kvmap render`. Run it again after any change that shows.
#
#   scripts/guide-shots.sh [--help]
#
# BUILD_DIR (default build) is the build tree; the demo data tree is generated into a scratch
# folder, so the pictures do not depend on what data/ holds.
set -euo pipefail
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${BUILD_DIR:-$root/build}")"
out="$root/docs/images"
# Pictures stay small: the guide is read in a repository browser.
max_width=720

if [ ! -x "$build/app/kvmapmaker" ] || [ ! -x "$build/tools/kvmap/kvmap" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
  cmake --build "$build" -j 2 --target kvmapmaker kvmap datagen walkgrid
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)"; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
QT_QPA_PLATFORM=offscreen "$build/tools/datagen/datagen" "$scratch/data" >/dev/null 2>&1
mkdir -p "$out"

shrink() { convert "$1" -resize "${max_width}x>" -strip -colors 256 PNG8:"$1"; }

(cd "$scratch/data" &&
  xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/app/kvmapmaker" --screenshot "$out/editor.png" --quit-after 60000)
shrink "$out/editor.png"

kvmap="$build/tools/kvmap/kvmap"
export QT_QPA_PLATFORM=offscreen
"$kvmap" --data "$scratch/data" render Maps/village.map -o "$out/village.png" --scale 0.25
"$kvmap" --data "$scratch/data" render Maps/meadow.map -o "$out/meadow-grid.png" --grid --scale 0.25
for picture in village meadow-grid; do shrink "$out/$picture.png"; done
du -ch "$out"/*.png | tail -1
