#!/bin/bash
# Dividing-copy throughput against a whole-file copy (divide_bench.exe).
#   tests/bench/divide_bench.sh [BUILD_DIR]     (default: build)
# Needs root (mounts tmpfs disks). Prints a table: the divide column less the
# disk changes gives the copy's own throughput; equal MB/s across the sizes
# shows that the cost grows linearly.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
cmake --build "$build" --target divide_bench >/dev/null

prefix=$build/bench-divide-prefix
export VOLUME_ROOT=$build/bench-divide-volumes
cleanup() {
    bash "$here/../volumes/volume.sh" teardown || true
    bash "$here/../wine/prefix.sh" teardown "$prefix" || true
}
trap cleanup EXIT
bash "$here/../wine/prefix.sh" setup "$prefix"
bash "$here/../volumes/volume.sh" setup "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all LC_ALL=ja_JP.UTF-8 TEST_SOURCE_DIR=$here/..
/usr/lib/wine/wine64 "$build/bin/divide_bench.exe" --gtest_brief=1 </dev/null 2>&1 | grep -v '^\[' || true
