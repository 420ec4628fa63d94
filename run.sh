#!/usr/bin/env bash
# Installs what is missing, builds everything, generates the demo data tree in data/ on the
# first run, and opens the editor on it.
set -euo pipefail
# A map named on the command line is relative to where the command was started.
start_dir=$PWD
args=()
takes_value=""
for arg in "$@"; do
  if [ -z "$takes_value" ] && [ "${arg#-}" = "$arg" ] && [ "${arg#/}" = "$arg" ]; then
    arg="$start_dir/$arg"
  fi
  case "$arg" in
    --screenshot|--quit-after|--display) takes_value=1 ;;
    *) takes_value="" ;;
  esac
  args+=("$arg")
done
cd "$(dirname "$0")"
scripts/setup.sh build

if [ -x build/tools/datagen/datagen ] && [ ! -f data/support/korrin.cfg ]; then
  build/tools/datagen/datagen data
fi

if [ ! -x build/app/kvmapmaker ]; then
  echo "The editor is not built yet; the tools built so far are in build/tools/."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run the editor in a virtual one:  xvfb-run -a ./run.sh"
  echo "or see scripts/screenshot.sh for a picture of it without a screen."
  exit 1
fi
cd data
exec ../build/app/kvmapmaker ${args[@]+"${args[@]}"}
