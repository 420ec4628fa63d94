#!/usr/bin/env bash
# Feeds the editor seeded random mouse and key input in a virtual X display (Xvfb): clicks,
# drags, wheel turns, modifier clicks, its shortcuts, and text typed into whatever dialog is
# open. The editor is started again whenever it ends; every event goes to a log that
# `scripts/monkey-input.py --replay LOG` plays back; sanitizer reports (in a -DKV_SANITIZE=ON
# build) and crashes are collected; every map the editor saved must pass `kvmap check`.
#
#   scripts/monkey.sh [MINUTES] [SEED]        (default 2 minutes, seed 1)
#
# BUILD_DIR (default build) is the build tree; OUT_DIR (default a new folder under /tmp) keeps
# the log, the traces and the reports. Exit 0 when nothing was found, 1 with findings, 77 when
# Xvfb or xdotool is missing.
set -euo pipefail
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi
minutes="${1:-2}"
seed="${2:-1}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${BUILD_DIR:-$root/build}")"
out="$(realpath -m "${OUT_DIR:-$(mktemp -d /tmp/kv-monkey-XXXXXX)}")"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing (apt-get install xvfb xdotool)"; exit 77; }
done
editor="$build/app/kvmapmaker"
kvmap="$build/tools/kvmap/kvmap"
[ -x "$editor" ] && [ -x "$kvmap" ] || { echo "build the editor and kvmap in $build first"; exit 2; }
mkdir -p "$out/home" "$out/reports"

# A small demo tree and a home of its own: the monkey never touches the user's files.
data="$out/data"
[ -f "$data/support/korrin.cfg" ] ||
  QT_QPA_PLATFORM=offscreen "$build/tools/datagen/datagen" --sets 1,2,6,20,48,170,171,180 "$data" >/dev/null 2>&1
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share"
export XDG_CACHE_HOME="$out/home/.cache"
export ASAN_OPTIONS="log_path=$out/reports/asan:detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="log_path=$out/reports/ubsan:print_stacktrace=1"
unset QT_QPA_PLATFORM

display_file="$out/display"
Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp 8>"$display_file" &
xvfb=$!
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
log="$out/events.log"
: >"$log"
stop_file="$out/stop"
cleanup() {
  touch "$stop_file"
  [ -n "${supervisor:-}" ] && wait "$supervisor" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# Starts the editor again whenever it ends, and keeps why it ended.
supervise() {
  local run=0
  while [ ! -e "$stop_file" ]; do
    run=$((run + 1))
    echo "# editor start $run" >>"$log"
    (cd "$data" && exec "$editor" >"$out/run-$run.out" 2>"$out/run-$run.err") &
    local pid=$!
    echo "$pid" >"$out/editor.pid"
    while kill -0 "$pid" 2>/dev/null && [ ! -e "$stop_file" ]; do sleep 0.5; done
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      break
    fi
    local status=0
    wait "$pid" || status=$?
    echo "# editor run $run ended with status $status" >>"$log"
    if [ "$status" -ge 128 ]; then
      echo "run $run: killed by signal $((status - 128))" >>"$out/reports/crashes"
    fi
  done
}
supervise &
supervisor=$!
sleep 3
/usr/bin/python3 "$root/scripts/monkey-input.py" "$seed" "$((minutes * 60))" "$log" 1280 1024
touch "$stop_file"
wait "$supervisor" 2>/dev/null || true

# Every map the editor wrote must be one the game can read.
bad_maps=0
# (Typed names may lack the .map suffix: every file but the walk grids counts.)
for map in "$data"/Maps/*; do
  [ -f "$map" ] || continue
  case "$map" in *.walk | *.walk.png) continue ;; esac
  if ! QT_QPA_PLATFORM=offscreen "$kvmap" --data "$data" check "$map" >>"$out/reports/check.txt" 2>&1; then
    echo "kvmap check refused $map" >>"$out/reports/maps"
    bad_maps=$((bad_maps + 1))
  fi
done

events=$(grep -vc '^#' "$log" || true)
starts=$(grep -c '^# editor start' "$log" || true)
echo "monkey: $minutes min, seed $seed, $events events, $starts editor start(s); output in $out"
findings=$(find "$out/reports" -type f \( -name 'asan*' -o -name 'ubsan*' -o -name crashes -o -name maps \) | sort)
if [ -n "$findings" ]; then
  echo "monkey: findings:"
  for f in $findings; do echo "== $f"; head -40 "$f"; done
  exit 1
fi
echo "monkey: no finding"
