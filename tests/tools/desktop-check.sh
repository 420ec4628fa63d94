#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metadata the build installs, with the
# freedesktop tools software centres use. Skipped (exit 77) when the tools are missing.
#   desktop-check.sh BUILD_DIR APP_ID
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
app_id="$2"
for tool in appstreamcli desktop-file-validate; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (apt-get install appstream desktop-file-utils)"
    exit 77
  fi
done
desktop-file-validate "$build_dir/share/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$build_dir/share/$app_id.metainfo.xml"
