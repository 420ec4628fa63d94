#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang (ASan + UBSan + libFuzzer) in build-fuzz/ and runs
# each for SECONDS (default 60), two at a time, with a 2 GiB memory limit and a 10 s limit per
# input. Prints per reader: inputs run, inputs per second, coverage, findings. New corpus
# entries and findings go to a scratch folder (build-fuzz/scratch/READER); with --merge the
# new entries that reach new code are merged into fuzz/corpus/READER.
#   scripts/fuzz.sh [--merge] [SECONDS] [READER...]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    echo "Readers: $(ls fuzz/corpus | tr '\n' ' ')"
}

MERGE=0
SECONDS_EACH=60
READERS=()
for arg in "$@"; do
    case "$arg" in
    -h | --help) usage; exit 0 ;;
    --merge) MERGE=1 ;;
    *[!0-9]*) READERS+=("$arg") ;;
    *) SECONDS_EACH="$arg" ;;
    esac
done
[ ${#READERS[@]} -gt 0 ] || mapfile -t READERS < <(ls fuzz/corpus)
for reader in "${READERS[@]}"; do
    [ -d "fuzz/corpus/$reader" ] || { echo "No reader '$reader'"; usage; exit 2; }
done

BUILD=build-fuzz
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DKV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j 2 --target $(printf 'fuzz_%s ' "${READERS[@]}")

SCRATCH="$PWD/$BUILD/scratch"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# Font configuration keeps caches for the life of the process.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Paths are absolute: the map harness works inside its own data tree.
run_one() {
    local reader="$1" dir="$SCRATCH/$1" root="$PWD"
    mkdir -p "$dir/new" "$dir/findings"
    local dict=()
    [ -f "fuzz/dict/$reader.dict" ] && dict=(-dict="$root/fuzz/dict/$reader.dict")
    local options=()
    [ -f "fuzz/options/$reader" ] && read -ra options < <(grep -v '^#' "fuzz/options/$reader")
    "$root/$BUILD/fuzz/fuzz_$reader" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$dir/findings/" "${dict[@]}" "${options[@]}" \
        "$dir/new" "$root/fuzz/corpus/$reader" >"$dir/log" 2>&1 || true
}
export -f run_one
export SCRATCH BUILD SECONDS_EACH

echo "Fuzzing ${READERS[*]} for ${SECONDS_EACH}s each, two at a time..."
printf '%s\n' "${READERS[@]}" | xargs -P 2 -I{} bash -c 'run_one {}'

status=0
printf '%-14s %12s %10s %8s %9s\n' reader inputs "inputs/s" coverage findings
for reader in "${READERS[@]}"; do
    dir="$SCRATCH/$reader"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2 || true)
    findings=$(find "$dir/findings" -type f | wc -l)
    printf '%-14s %12s %10s %8s %9s\n' "$reader" "${runs:-?}" "${rate:-?}" "${cov:-?}" "$findings"
    if [ "$findings" -gt 0 ] || [ -z "$runs" ]; then
        status=1
        echo "  see $dir/log and $dir/findings/"
    fi
    if [ "$MERGE" -eq 1 ] && [ -n "$(ls -A "$dir/new")" ]; then
        # Only new edges count: hit-count buckets would keep hundreds of near-copies.
        "$PWD/$BUILD/fuzz/fuzz_$reader" -merge=1 -use_counters=0 "$PWD/fuzz/corpus/$reader" \
            "$dir/new" >>"$dir/log" 2>&1
    fi
done
exit $status
