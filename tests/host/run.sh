#!/bin/bash
# Builds the portable code natively with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the host tests, then runs each fuzz
# target for a bounded time from its seed corpus. Exits non-zero on any
# failure, crash, sanitizer report or hang.
#   FUZZ_SECONDS  seconds per fuzz target (default 10; 0 skips fuzzing)
#   BUILD_DIR     build folder (default build-host in the repository)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD_DIR:-$root/build-host}"
seconds="${FUZZ_SECONDS:-10}"

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
"$build/host_tests" --gtest_brief=1

[ "$seconds" -gt 0 ] || exit 0
status=0
for fuzzer in "$build"/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name="$(basename "$fuzzer")"
    seeds="$here/core/corpus/${name#fuzz_}"
    # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
    work="$build/fuzz-work/$name"
    artifacts="$build/fuzz-artifacts/$name/"
    mkdir -p "$work" "$artifacts"
    if "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
        -artifact_prefix="$artifacts" -print_final_stats=0 "$work" "$seeds" >"$build/$name.log" 2>&1; then
        echo "$name: $(grep -a -E '^Done [0-9]+ runs' "$build/$name.log" | tail -1), $(grep -a -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$build/$name.log" | tail -1)"
    else
        status=1
        echo "$name FAILED; the input that failed is in $artifacts" >&2
        grep -A40 -E '==ERROR|runtime error|deadly signal|timeout' "$build/$name.log" | head -60 >&2
    fi
done
exit $status
