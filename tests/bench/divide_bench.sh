#!/bin/bash
# Dividing-copy throughput against a whole-file copy (divide_bench.exe).
#   tests/bench/divide_bench.sh [BUILD_DIR]     (default: build)
# Needs root (mounts tmpfs disks). Prints a table: the divide column less the
# disk changes gives the copy's own throughput; equal MB/s across the sizes
# shows that the cost grows linearly. Then the same figures as
# "RESULT divide_<MiB>_<divide|changes|copy|whole> <seconds>" lines ("copy"
# is the divide less the disk changes).
# BENCH_PREFIX, when set, names a prefix the caller has set up and ends.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
cmake --build "$build" --target divide_bench >/dev/null

prefix=${BENCH_PREFIX:-$build/bench-divide-prefix}
export VOLUME_ROOT=$build/bench-divide-volumes
cleanup() {
    bash "$here/../volumes/volume.sh" teardown || true
    [ -n "${BENCH_PREFIX:-}" ] || bash "$here/../wine/prefix.sh" teardown "$prefix" || true
}
trap cleanup EXIT
[ -n "${BENCH_PREFIX:-}" ] || bash "$here/../wine/prefix.sh" setup "$prefix"
bash "$here/../volumes/volume.sh" setup "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all LC_ALL=ja_JP.UTF-8 TEST_SOURCE_DIR=$here/..
output=$build/divide_bench.txt
status=0
/usr/lib/wine/wine64 "$build/bin/divide_bench.exe" --gtest_brief=1 </dev/null >"$output" 2>&1 || status=$?
tr -d '\r' <"$output" | grep -v '^\[' || true
# Columns: size "MiB" disks divide whole changes divide-MB/s whole-MB/s.
tr -d '\r' <"$output" | awk '$1 ~ /^[0-9]+$/ && $2 == "MiB" {
    printf "RESULT divide_%s_divide %.6f\n", $1, $4
    printf "RESULT divide_%s_changes %.6f\n", $1, $6
    printf "RESULT divide_%s_copy %.6f\n", $1, $4 - $6
    printf "RESULT divide_%s_whole %.6f\n", $1, $5
}'
exit $status
