#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs what was installed, away from the source
# and build trees: the map tool's help, the generator writing a small data tree, and the
# editor started on that tree. Any failure or missing file fails the check.
#   install-check.sh BUILD_DIR APP_ID
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
app_id="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for file in bin/kvmapmaker bin/walkgrid bin/kvmap bin/ptbtool bin/datagen \
            "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            share/icons/hicolor/scalable/apps/kvmapmaker.svg \
            share/icons/hicolor/48x48/apps/kvmapmaker.png \
            share/man/man1/kvmapmaker.1.gz share/man/man1/kvmap.1.gz \
            share/doc/kvmapmaker/copyright share/doc/kvmapmaker/changelog.gz \
            share/mime/packages/kvmapmaker.xml; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -q '^MimeType=application/x-kvmap;$' "$prefix/share/applications/$app_id.desktop"
zcat "$prefix/share/man/man1/kvmap.1.gz" | grep -q '^[.]SH' 
grep -q 'type="application/x-kvmap"' "$prefix/share/mime/packages/kvmapmaker.xml"

cd "$scratch"
export QT_QPA_PLATFORM=offscreen
"$prefix/bin/kvmap" --help | grep -q 'kvmap'
"$prefix/bin/datagen" --sets 1 data >/dev/null 2>&1
[ -f data/support/korrin.cfg ] || { echo "datagen wrote no data tree"; exit 1; }
ls data/Maps/*.map >/dev/null

cd data
"$prefix/bin/kvmapmaker" --auto-answer --quit-after 1500
echo "installed programs ran"
