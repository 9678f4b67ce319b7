#!/bin/bash
# Times the source refresh on folders of 10 (the fixed cost), 1,000, 10,000
# and 50,000 entries
# (one in ten a sub-folder) against the bare directory searches, under Wine.
#   tests/bench/browse_bench.sh [BUILD_DIR]     (default: build)
# Builds the browse_bench target, creates the folders under BUILD_DIR, runs
# the benchmark in a prefix of its own and prints its figures, then the same
# figures as "RESULT browse_<entries>_<bare|refresh|full> <seconds>" lines.
# BENCH_PREFIX, when set, names a prefix the caller has set up and ends.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
cmake --build "$build" --target browse_bench >/dev/null

folders=$build/bench-folders
mkdir -p "$folders"
args=()
sizes=(10 1000 10000 50000)
for size in "${sizes[@]}"; do
    dir=$folders/F$size
    if [ ! -d "$dir" ] || [ "$(ls -A "$dir" | wc -l)" -ne "$size" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        seq -f "$dir/dir%06g" 1 $((size / 10)) | xargs mkdir
        seq -f "$dir/file%06g.txt" 1 $((size - size / 10)) | xargs touch
    fi
    args+=("Z:${dir//\//\\}")
done

prefix=${BENCH_PREFIX:-$build/bench-prefix}
output=$build/browse_bench.txt
[ -n "${BENCH_PREFIX:-}" ] || bash "$here/../wine/prefix.sh" setup "$prefix"
status=0
WINEPREFIX=$prefix WINEDEBUG=-all LC_ALL=ja_JP.UTF-8 \
    /usr/lib/wine/wine64 "$build/bin/browse_bench.exe" "${args[@]}" </dev/null >"$output" 2>&1 || status=$?
[ -n "${BENCH_PREFIX:-}" ] || bash "$here/../wine/prefix.sh" teardown "$prefix"
cat "$output"
# Columns: entries files folders bare "ms" refresh "ms" ratio full "ms".
# The counted entries include "." and "..": name each row by its folder's size.
tr -d '\r' <"$output" | awk -v sizes="${sizes[*]}" '
    BEGIN { split(sizes, size, " ") }
    $1 ~ /^[0-9]+$/ && $5 == "ms" {
        n = size[++row]
        printf "RESULT browse_%s_bare %.6f\n", n, $4 / 1000
        printf "RESULT browse_%s_refresh %.6f\n", n, $6 / 1000
        printf "RESULT browse_%s_full %.6f\n", n, $9 / 1000
    }'
exit $status
