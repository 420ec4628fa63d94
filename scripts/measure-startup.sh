#!/usr/bin/env bash
# Measures the editor: milliseconds from process start to the first frame shown, and the CPU
# it uses while idle (nothing animating, nobody touching it). Printed, never judged.
#
#   scripts/measure-startup.sh [IDLE_SECONDS]     (default 5)
#
# Runs in a virtual X display when there is no display; BUILD_DIR and DATA_DIR as for
# scripts/screenshot.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
idle="${1:-5}"
build="$(realpath -m "${BUILD_DIR:-$root/build}")"
data="$(realpath -m "${DATA_DIR:-$root/data}")"
[ -x "$build/app/kvmapmaker" ] || { echo "build the editor first (./run.sh or cmake)"; exit 1; }
if [ ! -f "$data/support/korrin.cfg" ]; then
  "$build/tools/datagen/datagen" "$data"
fi
report="$(mktemp)"
trap 'rm -f "$report"' EXIT

run() {
  cd "$data"
  "$build/app/kvmapmaker" --auto-answer --measure-startup --quit-after $(( (idle + 3) * 1000 )) \
    2>"$report" &
  local pid=$!
  sleep 2 # start-up and the first frames
  local ticks before after
  ticks="$(getconf CLK_TCK)"
  before="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  sleep "$idle"
  after="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  wait "$pid" || true
  grep -h "startup-to-first-frame-ms" "$report" || echo "startup-to-first-frame-ms (not reported)"
  awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$idle" \
    'BEGIN { printf "idle-cpu-percent %.2f (%d ticks of %d per second over %d s)\n", 100 * (a - b) / (t * s), a - b, t, s }'
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
run
