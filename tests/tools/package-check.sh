#!/usr/bin/env bash
# Builds the Debian package from a build tree into a scratch folder and has lintian judge it
# as Debian judges its own: no error and no warning may remain (informational tags pass).
# Skipped (exit 77) when lintian is not installed.
#   package-check.sh BUILD_DIR
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
if ! command -v lintian >/dev/null; then
  echo "SKIPPED: lintian is not installed (apt-get install lintian)"
  exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch" >/dev/null)
package="$(ls "$scratch"/kvmapmaker_*.deb)"
echo "lintian -E --pedantic $(basename "$package")"
# Root runs lintian only when told it may.
lintian -E --pedantic --allow-root --fail-on error,warning "$package"
echo "lintian found no error and no warning"
