#!/bin/bash
# Runs every benchmark of the project several times and prints one markdown
# table: each figure of ours beside the peers timed in the same run, as the
# median (min-max) of the per-run ratios.
#   scripts/bench.sh [--runs N] [--build-dir DIR]     (defaults: 5, build)
# Needs root (the copy benchmarks mount tmpfs volumes). Builds only the
# benchmark programs. The logs of every run stay in DIR/bench-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
build=build
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --build-dir) build=$2; shift 2 ;;
    *) echo "usage: scripts/bench.sh [--runs N] [--build-dir DIR]" >&2; exit 2 ;;
    esac
done
case $runs in '' | *[!0-9]* | 0) echo "bench.sh: --runs needs a whole number above 0" >&2; exit 2 ;; esac
[ "$(id -u)" = 0 ] || { echo "bench.sh: needs root (mounts tmpfs volumes)" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
    if [ "$build" = build ]; then
        cmake --preset mingw >/dev/null
    else
        cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-posix.cmake \
            -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
fi
cmake --build "$build" --target browse_bench file_copy_bench divide_bench >/dev/null

# One Wine prefix for every run: setting one up costs seconds.
export BENCH_PREFIX=$PWD/$build/bench-prefix
case $build in /*) BENCH_PREFIX=$build/bench-prefix ;; esac
trap 'bash tests/wine/prefix.sh teardown "$BENCH_PREFIX" || true' EXIT
bash tests/wine/prefix.sh setup "$BENCH_PREFIX"

logs=$build/bench-logs
results=$build/bench-results.txt
mkdir -p "$logs"
: >"$results"
for run in $(seq "$runs"); do
    for bench in file_copy browse divide; do
        log=$logs/$bench-$run.txt
        echo "run $run/$runs: $bench" >&2
        if ! bash "tests/bench/${bench}_bench.sh" "$build" >"$log" 2>&1; then
            echo "bench.sh: ${bench}_bench.sh failed in run $run; its log ($log) ends:" >&2
            tail -n 20 "$log" >&2
            exit 1
        fi
        # "RUN NAME SECONDS" for the table below.
        awk -v run="$run" '$1 == "RESULT" { print run, $2, $3 }' "$log" >>"$results"
    done
done

# The rows: case | our figure | peer | the peer's figure, both as RESULT names.
cases='256 MiB file|big_zeltra|cp|big_cp
256 MiB file|big_zeltra|xcopy|big_xcopy
5,000 x 4 KiB files|small_zeltra|cp|small_cp
5,000 x 4 KiB files|small_zeltra|xcopy|small_xcopy
second run, all up to date (ZELTRA with Newer Only)|uptodate_zeltra|cp -u|uptodate_cp
second run, all up to date (ZELTRA with Newer Only)|uptodate_zeltra|xcopy /D|uptodate_xcopy
refresh of the folder lists, 10 entries (its fixed cost)|browse_10_refresh|bare search|browse_10_bare
refresh of the folder lists, 1,000 entries|browse_1000_refresh|bare search|browse_1000_bare
refresh of the folder lists, 10,000 entries|browse_10000_refresh|bare search|browse_10000_bare
refresh of the folder lists, 50,000 entries|browse_50000_refresh|bare search|browse_50000_bare
divide 16 MiB across 2 disks of 16 MiB|divide_16_copy|whole copy|divide_16_whole
divide 32 MiB across 3 disks of 16 MiB|divide_32_copy|whole copy|divide_32_whole
divide 64 MiB across 5 disks of 16 MiB|divide_64_copy|whole copy|divide_64_whole'

echo "Medians of $runs runs, $(date -u +%Y-%m-%d), $(nproc) cores; a ratio below 1 means ZELTRA took less time."
echo
echo "$cases" | awk -F'|' -v results="$results" -v runs="$runs" '
    function sorted(list, n, a,   i, j, v) {
        n = split(list, a, " ")
        for (i = 2; i <= n; i++) {
            v = a[i]
            for (j = i - 1; j >= 1 && a[j] + 0 > v + 0; j--) a[j + 1] = a[j]
            a[j + 1] = v
        }
        return n
    }
    function median(list,   a, n) {
        n = sorted(list, 0, a)
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function low(list,   a, n) { n = sorted(list, 0, a); return a[1] }
    function high(list,   a, n) { n = sorted(list, 0, a); return a[n] }
    function shown(s) { return s < 1 ? sprintf("%.1f ms", s * 1000) : sprintf("%.2f s", s) }
    BEGIN {
        while ((getline line < results) > 0) {
            split(line, f, " ")
            t[f[2], f[1]] = f[3]
        }
        print "| Case | ZELTRA | Peer | Peer\x27s time | ZELTRA / peer: median (min-max) |"
        print "|---|---:|---|---:|---:|"
    }
    {
        ours = peer = ratios = ""
        for (r = 1; r <= runs; r++) {
            if (!(($2, r) in t) || !(($4, r) in t)) continue
            ours = ours " " t[$2, r]
            peer = peer " " t[$4, r]
            if (t[$4, r] > 0) ratios = ratios " " t[$2, r] / t[$4, r]
        }
        if (ratios == "") {
            printf "| %s | - | %s | - | not measured |\n", $1, $3
            missing = 1
            next
        }
        printf "| %s | %s | %s | %s | %.2fx (%.2f-%.2f) |\n", ($1 == last ? "" : $1),
            shown(median(ours)), $3, shown(median(peer)), median(ratios), low(ratios), high(ratios)
        last = $1
    }
    END { exit missing }'
