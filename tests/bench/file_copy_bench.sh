#!/bin/bash
# Whole-file copy throughput under Wine, side by side with Wine's xcopy and
# with cp on the same data in one tmpfs: one 256 MiB file, 5,000 files of
# 4 KiB, and a second run over the small files when all are up to date
# (Newer Only; xcopy /D; cp -u).
#   tests/bench/file_copy_bench.sh [BUILD_DIR]     (default: build)
# Needs root (mounts a tmpfs). Prints a table; ratios are time against cp.
# "freequery" is 4,096 free-space queries alone (files/s = queries/s).
# Then the same figures as "RESULT <case>_<tool> <seconds>" lines for
# scripts/bench.sh.
# BENCH_PREFIX, when set, names a prefix the caller has set up and ends.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
cmake --build "$build" --target file_copy_bench >/dev/null

WINE=/usr/lib/wine/wine64
root=$build/bench-copy
prefix=${BENCH_PREFIX:-$build/bench-prefix}
mkdir -p "$root"
mountpoint -q "$root" && umount "$root"
mount -t tmpfs -o size=1200m zeltra-bench "$root"
cleanup() {
    [ -n "${BENCH_PREFIX:-}" ] || bash "$here/../wine/prefix.sh" teardown "$prefix" || true
    umount "$root" 2>/dev/null || umount -l "$root" || true
}
trap cleanup EXIT

mkdir -p "$root/src/SMALL"
head -c $((256 << 20)) /dev/urandom >"$root/src/BIG.BIN"
head -c $((5000 * 4096)) /dev/urandom | (cd "$root/src/SMALL" && split -b 4096 -a 4 -d - F)

[ -n "${BENCH_PREFIX:-}" ] || bash "$here/../wine/prefix.sh" setup "$prefix"
ln -sfn "$root" "$prefix/dosdevices/m:"
export WINEPREFIX=$prefix WINEDEBUG=-all LC_ALL=ja_JP.UTF-8

now() { date +%s.%N; }
results=$build/file_copy_bench.txt
: >"$results"

# ZELTRA's copy: the program times itself (no process start in the figures).
$WINE "$build/bin/file_copy_bench.exe" 'M:\src' 'M:\zeltra' </dev/null >"$root/zeltra.txt" 2>&1
while read -r name seconds bytes files failures; do
    [ "$failures" = 0 ] || { echo "file_copy_bench: $failures failures in $name" >&2; exit 1; }
    echo "$name zeltra $seconds $bytes $files" >>"$results"
done < <(tr -d '\r' <"$root/zeltra.txt")
cmp "$root/src/BIG.BIN" "$root/zeltra/BIG.BIN"
diff -r "$root/src/SMALL" "$root/zeltra/SMALL"
rm -rf "$root/zeltra"

# A case timed from outside: NAME TOOL BYTES FILES command...
timed() {
    local name=$1 tool=$2 bytes=$3 files=$4
    shift 4
    local start end
    start=$(now)
    "$@" </dev/null >/dev/null 2>&1
    end=$(now)
    echo "$name $tool $(echo "$end - $start" | bc -l) $bytes $files" >>"$results"
}
big=$((256 << 20))
small=$((5000 * 4096))

# Wine's xcopy (its figures include one Wine process start, ~0.1-0.3 s).
mkdir -p "$root/xcopy/SMALL"
timed big xcopy $big 1 $WINE xcopy /Y /Q 'M:\src\BIG.BIN' 'M:\xcopy\'
timed small xcopy $small 5000 $WINE xcopy /Y /Q 'M:\src\SMALL\*' 'M:\xcopy\SMALL\'
timed uptodate xcopy $small 5000 $WINE xcopy /Y /Q /D 'M:\src\SMALL\*' 'M:\xcopy\SMALL\'
cmp "$root/src/BIG.BIN" "$root/xcopy/BIG.BIN"
rm -rf "$root/xcopy"

mkdir -p "$root/cp/SMALL"
timed big cp $big 1 cp --preserve=timestamps "$root/src/BIG.BIN" "$root/cp/"
timed small cp $small 5000 cp --preserve=timestamps -r "$root/src/SMALL/." "$root/cp/SMALL/"
timed uptodate cp $small 5000 cp -u -r "$root/src/SMALL/." "$root/cp/SMALL/"
rm -rf "$root/cp"

echo "Whole-file copy on tmpfs ($(date -u +%Y-%m-%dT%H:%MZ)); ratio = time / cp's time"
awk '
    { t[$1 " " $2] = $3; bytes[$1] = $4; files[$1] = $5; if (!seen[$1]++) order[++n] = $1 }
    END {
        printf "%-9s %-7s %10s %10s %10s %9s\n", "case", "tool", "seconds", "MB/s", "files/s", "vs cp"
        for (i = 1; i <= n; i++) {
            c = order[i]
            split("zeltra xcopy cp", tools, " ")
            for (j = 1; j <= 3; j++) {
                k = c " " tools[j]
                if (!(k in t)) continue
                s = t[k]; if (s <= 0) s = 1e-9
                ratio = (c " cp") in t ? sprintf("%8.2fx", s / t[c " cp"]) : "        -"
                printf "%-9s %-7s %10.3f %10.1f %10.0f %s\n", c, tools[j], s, bytes[c] / s / 1048576, files[c] / s, ratio
            }
        }
    }' "$results"
awk '{ printf "RESULT %s_%s %s\n", $1, $2, $3 }' "$results"
