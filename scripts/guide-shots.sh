#!/usr/bin/env bash
# Remakes the pictures of docs/guide.md and the README from the real programs: the editor in
# a virtual X display (Xvfb) driven with xdotool (the first start, the Read Me box, each tool,
# the docks and dialogs), Tiled on an exported map, and maps rendered by `kvmap render`. Run
# it again after any change that shows.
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
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool imagemagick)"; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
QT_QPA_PLATFORM=offscreen "$build/tools/datagen/datagen" "$scratch/data" >/dev/null 2>&1
mkdir -p "$out"

shrink() { convert "$1" -resize "${max_width}x>" -strip -colors 256 PNG8:"$1"; }

# The editor in a virtual display, driven by xdotool as a person would drive it: each
# picture is one window (the X server's own copy of it) at a step of the session.
display_file="$scratch/display"
Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp 8>"$display_file" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
mkdir -p "$HOME"
unset QT_QPA_PLATFORM

wait_window() { # TITLE-REGEX -> window id
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}
shot() { # TITLE-REGEX NAME: a picture of that window
  local id
  id="$(wait_window "$1")"
  sleep 0.6
  import -window "$id" "$out/$2.png"
  shrink "$out/$2.png"
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }

# First start outside any data tree: the question, then Quit.
(cd "$scratch" && exec "$build/app/kvmapmaker" >/dev/null 2>&1) &
first=$!
shot "KVMapMaker" first-start
key Escape
wait "$first" || true

cd "$scratch/data"
"$build/app/kvmapmaker" >"$scratch/editor.out" 2>&1 &
editor=$!
shot "Read Me" read-me
key Return
main="$(wait_window "MapMaker Adv")"
xdotool windowsize "$main" 1000 720 windowmove "$main" 0 0
sleep 1
# The map's middle: paint with each tool and picture it.
xdotool mousemove 420 400 click 1
shot "MapMaker Adv" editor
for tool in b e r f i; do
  xdotool windowfocus "$main" 2>/dev/null || true
  key "$tool"
  case "$tool" in
    r) xdotool mousemove 300 300 mousedown 1 mousemove 420 380 mousemove 480 420; sleep 0.5 ;;
    *) xdotool mousemove 440 420 click 1 ;;
  esac
  shot "MapMaker Adv" "tool-$tool"
  [ "$tool" = r ] && xdotool mouseup 1
done
# The Select tool: a box dragged over the map stays outlined.
key s
xdotool mousemove 300 300 mousedown 1 mousemove 420 380 mousemove 520 440 mouseup 1
sleep 0.5
shot "MapMaker Adv" tool-s
key b
# The History dock (View menu) lists the steps taken so far.
key alt+v
key h
sleep 0.5
shot "MapMaker Adv" history-dock
key alt+v
key h
key ctrl+shift+e
shot "Export As Image" export-dialog
key Escape
key ctrl+comma
shot "Preferences" preferences
key Escape
# Zoomed out twice (to 50 %), then back to 100 %.
xdotool windowfocus "$main" 2>/dev/null || true
xdotool mousemove 420 400
key ctrl+minus
key ctrl+minus
shot "MapMaker Adv" zoom-out
key ctrl+0
key F7
shot "MapMaker Adv" check-map
key ctrl+n
shot "Create New Map" new-map
key Escape
# The toolbar's fourth button opens the Tile Set browser, titled with the current set.
xdotool mousemove --window "$main" 107 32 click 1
browser="$(wait_window "BridgeRail")"
# The tile area grows with the window.
xdotool windowsize "$browser" 1000 360
sleep 0.5
shot "BridgeRail" tile-set
key Escape
xdotool windowfocus "$main" 2>/dev/null || true
xdotool mousemove 420 400 keydown alt click 1 keyup alt
shot "Create Map Link Object" map-object
key Escape
# Each object dialog, opened from the chooser's buttons (from the top, 28 pixels apart).
button_y=20
for dialog in "Create Link:link-dialog" "Monster:monster-dialog" "Treasure:treasure-dialog" \
              "NPC:npc-dialog"; do
  xdotool windowfocus "$main" 2>/dev/null || true
  xdotool mousemove 420 400 keydown alt click 1 keyup alt
  chooser="$(wait_window "Create Map Link Object")"
  sleep 0.5
  xdotool mousemove --window "$chooser" 62 "$button_y" click 1
  shot "${dialog%%:*}" "${dialog##*:}"
  key Escape
  sleep 0.3
  if xdotool search --onlyvisible --name "Create Map Link Object" >/dev/null 2>&1; then key Escape; fi
  button_y=$((button_y + 28))
done
# Save names the untitled map; then Open shows the maps of the tree.
key ctrl+s
shot "^Save As" save-dialog
xdotool type guide-demo
key Return
key ctrl+o
shot "^Open" open-dialog
key Escape
kill "$editor" 2>/dev/null || true
wait "$editor" 2>/dev/null || true
cd "$root"

# The Tiled round trip: a map exported and opened in Tiled.
kvmap="$build/tools/kvmap/kvmap"
if command -v tiled >/dev/null; then
  QT_QPA_PLATFORM=offscreen "$kvmap" --data "$scratch/data" export-tmx Maps/meadow.map "$scratch/meadow.tmx" >/dev/null 2>&1
  tiled "$scratch/meadow.tmx" >/dev/null 2>&1 &
  tiled_pid=$!
  shot "meadow" tiled || true
  kill "$tiled_pid" 2>/dev/null || true
fi

export QT_QPA_PLATFORM=offscreen
"$kvmap" --data "$scratch/data" render Maps/village.map -o "$out/village.png" --scale 0.25
"$kvmap" --data "$scratch/data" render Maps/meadow.map -o "$out/meadow-grid.png" --grid --scale 0.25
for picture in village meadow-grid; do shrink "$out/$picture.png"; done
du -ch "$out"/*.png | tail -1
