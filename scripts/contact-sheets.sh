#!/usr/bin/env bash
# Contact sheets of the generated demo art, for judging it at a glance.
#
#   scripts/contact-sheets.sh [OUTDIR]        (default OUTDIR: /tmp/kv-contact-sheets)
#
# Builds datagen and ptbtool in build-sheets/, generates the ground, tree, house, flag and
# NPC tables into OUTDIR/tree, and writes one labelled PNG per table into OUTDIR.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-/tmp/kv-contact-sheets}"
build="${KV_SHEETS_BUILD:-$repo/build-sheets}"

cmake -S "$repo" -B "$build" -G Ninja > /dev/null
cmake --build "$build" --target datagen ptbtool > /dev/null

# Ground, scrub, stones, roads, trails, streams, shore, caves, boulders, bushes, trees,
# forest, walls, houses (Diamanda, Manor-Grey, Bronn), floors, ruins, flags, fountains,
# wells, crates, the still figures and the impassable markers.
sets="1,2,3,4,5,6,8,14,15,17,18,19,20,23,24,27,29,31,37,51,66,70,71,73,74,77,79,169,180"
mkdir -p "$out"
"$build/tools/datagen/datagen" --sets "$sets" "$out/tree"

for table in "$out"/tree/Pshapes/Wrld/*.ptb "$out"/tree/Pshapes/Misc/*.ptb \
             "$out"/tree/Pshapes/Npc/npc0000.ptb "$out"/tree/Pshapes/Npc/npc0007.ptb; do
    name="$(basename "$table" .ptb)"
    "$build/tools/ptbtool/ptbtool" sheet "$table" "$out/$name.png"
done
echo "contact sheets in $out"
