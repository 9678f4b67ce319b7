#!/bin/bash
# Times ZELTRA as a person runs it, beside Wine's xcopy and cp on the same
# data in the same run, and prints its tables.
#   scripts/bench.sh [--runs N] [--build-dir DIR] [--zeltra-exe EXE]
#                    [--before-exe EXE] [--real-folder DIR] [--cases LIST]
#       (defaults: 5, build, DIR/bin/ZELTRA.EXE, none, /usr/bin, every case)
#
# ZELTRA.EXE is started with a one-job script the way the shell starts it
# ("ZELTRA.EXE"  "job.ZLT"), on a virtual display (Xvfb), and timed from
# the first appearance of its window until its status line reads "Copy
# Finished." (tests/bench/run_timer.cpp); the mean of the same for a job
# over an empty folder just before and just after is subtracted, which
# leaves the run itself. (Wine starts the process in 0.2-0.3 s, varying by
# more than the copy of 256 MiB takes; the same start is in every job, the
# empty one's too, so it is left out of the figure rather than subtracted.) Its jobs have Newer Only on, as a script's "/" line sets it. Wine's
# xcopy (/E /I /Y /Q, /D for the up-to-date runs) is timed from its start to
# its end less the same for an empty folder, and cp (-r
# --preserve=timestamps, -u for the up-to-date runs) likewise.
# Every copy is checked: the same files, bytes and last-write times as the
# source; after an up-to-date run, every destination file is the same inode
# with the same change time (nothing was rewritten).
# The large file is also copied by the bare loop of the system's file calls
# under Wine, 1 MiB at a time (run_timer loop): the limit of a copy through a
# program's own buffer on this machine.
# The large file is also divided across three disks of 100 MiB (tmpfs
# volumes put into drive N: in turn) and restored from them; the time the
# stand-in person takes to change disks at the prompts is left out. These
# two run inside Wine's virtual desktop, where a message box returns as
# soon as it closes (on a bare display Wine waits about 2 s for each).
# Their peers are dd, writing the same pieces onto the disks, and cat,
# joining them again. The real folder's files (a folder of the system's
# own, 1,400 programs and their links followed by default) are copied
# first, into a new folder: its sub-folders are not copied, by any of the
# programs. --zeltra-exe times another build of the program in place of
# this one; --before-exe times a second build (the one before a change)
# beside it, in turns on the same data, in a column of its own. --cases
# picks some of: big (256 MiB), gib (1 GiB), real, new, up, disks. In each
# run the order of the programs' turns is turned by one place and reversed
# every other run, so that each program takes each place about as often and
# follows each of the others. Figures are
# medians of the N runs, with
# the spread (fastest-slowest) beside them; ratios are of throughput (the
# peer's time over ZELTRA's): above 1 ZELTRA is faster.
#
# Needs root (mounts a tmpfs) and Xvfb. Takes a few minutes; each run's
# figures stay in DIR/bench-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
build=build
exe=
before_exe=
real_folder=/usr/bin
cases="big gib real new up disks"
usage="usage: scripts/bench.sh [--runs N] [--build-dir DIR] [--zeltra-exe EXE] [--before-exe EXE] [--real-folder DIR] [--cases LIST]"
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --build-dir) build=$2; shift 2 ;;
    --zeltra-exe) exe=$(realpath "$2"); shift 2 ;;
    --before-exe) before_exe=$(realpath "$2"); shift 2 ;;
    --real-folder) real_folder=$(realpath "$2"); shift 2 ;;
    --cases) cases=$(echo "$2" | tr , ' '); shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
    esac
done
for c in $cases; do
    case $c in big | gib | real | new | up | disks) ;; *) echo "bench.sh: no case '$c'; $usage" >&2; exit 2 ;; esac
done
wanted() { case " $cases " in *" $1 "*) return 0 ;; esac; return 1; }
case $runs in '' | *[!0-9]* | 0) echo "bench.sh: --runs needs a whole number above 0" >&2; exit 2 ;; esac
[ "$(id -u)" = 0 ] || { echo "bench.sh: needs root (mounts a tmpfs)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "bench.sh: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
    if [ "$build" = build ]; then
        cmake --preset mingw >/dev/null
    else
        cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-posix.cmake \
            -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
fi
cmake --build "$build" --target zeltra run_timer >/dev/null
build=$(cd "$build" && pwd)

WINE=/usr/lib/wine/wine64
SERVER=/usr/lib/wine/wineserver
export WINEPREFIX=$build/bench-prefix WINEDEBUG=-all LC_ALL=ja_JP.UTF-8
# No Mono or Gecko installer windows on the display.
export WINEDLLOVERRIDES="mscoree,mshtml="
root=$build/bench-copy
logs=$build/bench-logs
timer=$build/bin/run_timer.exe
exe=${exe:-$build/bin/ZELTRA.EXE}
winexe() { local e=${1//\//\\}; echo "Z:$e"; }
zeltra=$(winexe "$exe")
before_build=
[ -z "$before_exe" ] || before_build=$(winexe "$before_exe")
# The builds timed: this one, and the one before when given.
builds=zeltra
[ -z "$before_build" ] || builds="zeltra before"
disks=$build/bench-disks
mkdir -p "$root" "$logs" "$disks"
rm -f "$logs"/*

xvfb=
cleanup() {
    "$SERVER" -k >/dev/null 2>&1 || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    umount "$root" 2>/dev/null || umount -l "$root" 2>/dev/null || true
    for d in 1 2 3; do umount "$disks/d$d" 2>/dev/null || true; done
}
trap cleanup EXIT

# Wine's server and the display outlive the commands that start them: they
# must not hold the caller's descriptors (255 is the one bash reads this
# script through).
for fd in /proc/$$/fd/*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ] && [ "$fd" -lt 255 ]; then eval "exec $fd>&-"; fi
done

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$logs/display" </dev/null >"$logs/xvfb.txt" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$logs/display" ] && break; sleep 0.1; done
[ -s "$logs/display" ] || { echo "bench.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$logs/display")

mountpoint -q "$root" && umount "$root"
mount -t tmpfs -o size=6g zeltra-bench "$root"
"$SERVER" -k >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
{
    "$WINE" reg add 'HKCU\Software\Wine' /v Version /d win10 /f
    "$SERVER" -w
    "$SERVER" -p
} </dev/null >"$logs/prefix.txt" 2>&1
ln -sfn "$root" "$WINEPREFIX/dosdevices/m:"
# Three disks of 100 MiB for the division, each with a label file that
# tells the stand-in person which one is in drive N:.
drive_n=$WINEPREFIX/dosdevices/n:
fresh_disks() {
    for d in 1 2 3; do
        mountpoint -q "$disks/d$d" && umount "$disks/d$d"
        mkdir -p "$disks/d$d"
        mount -t tmpfs -o size=100m "zeltra-disk$d" "$disks/d$d"
        echo "d$d" >"$disks/d$d/DISK.ID"
    done
    ln -sfn "$disks/d1" "$drive_n"
}

# The data, every file last written at the same whole second.
stamp=@1700000000
files() {  # files DIR COUNT: COUNT files of 4 KiB
    mkdir -p "$1"
    head -c $(($2 * 4096)) /dev/urandom | (cd "$1" && split -b 4096 -a 5 -d - F)
}
mkdir -p "$root/src/EMPTY" "$root/src/BIG" "$root/src/GIB" "$root/up"
wanted big || wanted disks && head -c $((256 << 20)) /dev/urandom >"$root/src/BIG/BIG.BIN"
wanted gib && head -c $((1024 << 20)) /dev/urandom >"$root/src/GIB/GIB.BIN"
sizes=
wanted up && sizes="1000 5000 10000"
wanted new && [ -z "$sizes" ] && sizes=5000
for n in $sizes; do files "$root/src/N$n" "$n"; done
find "$root/src" -exec touch -d "$stamp" {} +
# One up-to-date copy of each folder, shared by the three programs: an
# up-to-date run changes nothing, which every run checks.
if wanted up; then
    for n in $sizes; do cp -r --preserve=timestamps "$root/src/N$n" "$root/up/N$n"; done
fi

fail() { echo "bench.sh: $*" >&2; exit 1; }
# Same names, lengths and last-write times.
listing() { (cd "$1" && find . -type f -printf '%P %s %T@\n' | sort); }
same_copy() {
    [ "$(listing "$1")" = "$(listing "$2")" ] || fail "$3: the copy in $2 differs from $1 in names, lengths or times"
    diff -r -q "$1" "$2" >/dev/null || fail "$3: the copy in $2 differs from $1 in content"
}
# The real folder's files (links followed), in the same form; times to the
# second (ZELTRA keeps a file's last-write time to the second, as its file
# status does).
real_files() { find "$1" -mindepth 1 -maxdepth 1 -xtype f; }
real_listing() {
    real_files "$1" | xargs -d '\n' stat -L -c '%n %s %Y' | sed "s|^$1/||" | sort
}
same_real_copy() {
    diff <(real_listing "$real_folder") <(real_listing "$2") | head -5 >&2 ||
        fail "$1: the copy in $2 differs from $real_folder in names, lengths or times"
    # The same names in the same order on both sides: one pass over each.
    local names
    names=$(real_files "$real_folder" | sed "s|^$real_folder/||" | sort)
    [ "$(cd "$real_folder" && xargs -d '\n' cat <<<"$names" | md5sum)" = "$(cd "$2" && xargs -d '\n' cat <<<"$names" | md5sum)" ] ||
        fail "$1: the copy in $2 differs from $real_folder in content"
}
# Every file's name, inode, length, last-write and change time: a rewrite changes them.
inodes() { (cd "$1" && find . -type f -printf '%P %i %s %T@ %C@\n' | sort); }

winpath() {  # the test volume is M:, the rest of the machine Z:
    case $1 in "$root" | "$root"/*) echo "M:${1#"$root"}" | tr / '\\' ;; *) echo "Z:$1" | tr / '\\' ;; esac
}
# Empty, or the words that start a program in Wine's virtual desktop.
desktop=()
seconds() { tr -d '\r' | awk '$1 == "seconds" { print $2 }'; }
# ZELTRA's own time: from its window's first appearance to the finish (the
# person's disk changes left out). Its process start before the window is
# noted apart, in window.txt.
from_window() {
    tr -d '\r' | awk -v windows="$logs/window.txt" -v changes="$logs/changing.txt" '
        $1 == "seconds" { s = $2 } $1 == "window" { w = $2 } $1 == "changing" { c = $2 }
        END {
            if (s == "" || w == "") exit
            printf "%.6f\n", s - w
            print w >>windows
            if (c != "") print c >>changes
        }'
}
run_job() {  # run_job EXE SOURCE DEST: a job with Newer Only on
    local script=$root/job.ZLT
    printf '/\r\n%s\r\n%s\r\n' "$(winpath "$2")" "$(winpath "$3")" >"$script"
    local t attempt
    # A start that fails copies nothing: it is tried once more (see empty_run).
    for attempt in 1 2; do
        t=$("$WINE" "${desktop[@]}" "$timer" zeltra "$1" "$(winpath "$script")" </dev/null 2>"$logs/error.txt" |
            from_window)
        [ -z "$t" ] && grep -q '^cannot start' "$logs/error.txt" || break
        cat "$logs/error.txt" >>"$logs/retries.txt"
    done
    [ -n "$t" ] || fail "ZELTRA ($1) $2: $(tr -d '\r' <"$logs/error.txt")"
    echo "$t"
}
time_zeltra() { run_job "$zeltra" "$@"; }
time_before() { run_job "$before_build" "$@"; }
run_disk_job() {  # run_disk_job EXE OPTIONS SOURCE DEST ANSWER...: disk 1 in the drive
    local script=$root/job.ZLT program=$1 options=$2 source=$3 dest=$4
    shift 4
    printf '%s\r\n%s\r\n%s\r\n' "$options" "$source" "$dest" >"$script"
    ln -sfn "$disks/d1" "$drive_n"
    local t
    t=$("$WINE" "${desktop[@]}" "$timer" zeltra-disks "$program" "$(winpath "$script")" N: "$drive_n" "$disks" "$@" \
        </dev/null 2>"$logs/error.txt" | from_window)
    [ -n "$t" ] || fail "ZELTRA ($program) $options $source: $(tr -d '\r' <"$logs/error.txt")"
    echo "$t"
}
time_zeltra_disks() { run_disk_job "$zeltra" "$@"; }
time_before_disks() { run_disk_job "$before_build" "$@"; }
# The peers of the division and the restore: the same pieces written with
# dd, and joined again with cat.
piece_sizes() { stat -c %s "$disks/d1/BIG.BIN" "$disks/d2/BIG.BIN.001" "$disks/d3/BIG.BIN.002"; }
time_dd() {  # time_dd SOURCE SIZE1 SIZE2: the pieces onto the three disks
    local start end
    start=$(date +%s.%N)
    dd if="$1" of="$disks/d1/BIG.BIN" bs=1M iflag=count_bytes count="$2" status=none
    dd if="$1" of="$disks/d2/BIG.BIN.001" bs=1M iflag=skip_bytes,count_bytes skip="$2" count="$3" status=none
    dd if="$1" of="$disks/d3/BIG.BIN.002" bs=1M iflag=skip_bytes skip=$(($2 + $3)) status=none
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
time_cat() {  # time_cat DEST
    local start end
    start=$(date +%s.%N)
    cat "$disks/d1/BIG.BIN" "$disks/d2/BIG.BIN.001" "$disks/d3/BIG.BIN.002" >"$1"
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
time_loop() {  # time_loop SOURCE DEST: the bare loop, from the opens to the closes
    local t
    t=$("$WINE" "$timer" loop "$(winpath "$1")" "$(winpath "$2")" </dev/null 2>"$logs/error.txt" | seconds)
    [ -n "$t" ] || fail "the bare loop: $(tr -d '\r' <"$logs/error.txt")"
    echo "$t"
}
time_xcopy() {  # time_xcopy SOURCE DEST [/D | /FILES]: /FILES copies no sub-folder
    local t subfolders=/E flag=${3:-}
    [ "$flag" = /FILES ] && subfolders= flag=
    t=$("$WINE" "$timer" run xcopy $subfolders /I /Y /Q $flag "$(winpath "$1")" "$(winpath "$2")" </dev/null \
        2>"$logs/error.txt" | seconds)
    [ -n "$t" ] || fail "xcopy $1: $(tr -d '\r' <"$logs/error.txt")"
    echo "$t"
}
time_cp() {  # time_cp SOURCE DEST [-u | /FILES]: /FILES copies the files, their links followed
    local start end
    start=$(date +%s.%N)
    if [ "${3:-}" = /FILES ]; then
        real_files "$1" | xargs -d '\n' -r cp -L --preserve=timestamps -t "$2"
    else
        cp -r --preserve=timestamps ${3:-} "$1/." "$2/"
    fi
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

# Newer Only as each program spells it (ZELTRA's comes from its job script).
newer_only() { case $1 in xcopy) echo /D ;; cp) echo -u ;; esac; }
# The programs of a case in this run's order: the list turned by one place
# each run, and reversed every other run, so that over the runs each program
# takes each place about as often and follows each of the others. (Only
# reversed every other run, the middle program always came third: at 1 GiB
# it ran on memory the two before it had just freed, still backed by the
# host, and came out up to four times faster than those that ran first.)
in_turn() {  # in_turn RUN TOOL...
    local run=$1
    shift
    local tools=("$@") n=$# i order=()
    for ((i = 0; i < n; i++)); do order+=("${tools[(i + run - 1) % n]}"); done
    if [ $((run % 2)) = 1 ]; then echo "${order[@]}"; else printf '%s\n' "${order[@]}" | tac | tr '\n' ' '; fi
}

results=$logs/results.txt
: >"$results"
# One line "RUN CASE TOOL SECONDS START-UP": the time less the start-up,
# the mean of an empty run just before and just after (the machine's load
# drifts; a start under Wine takes a quarter of a second). The first start
# after other work is slower still: an untimed empty run comes first.
# Now and then (once in some hundred starts) a program started under Wine
# ends at once with no output at all; an empty run that does is run again,
# noted in retries.txt, rather than end the benchmark.
empty_run() {  # empty_run TOOL
    local dest=$root/empty-out/$1 t= attempt
    for attempt in 1 2; do
        rm -rf "$root/empty-out"
        mkdir -p "$dest"
        t=$(time_"$1" "$root/src/EMPTY" "$dest" 2>>"$logs/retries.txt") && break
        echo "an empty run of $1 gave no time (attempt $attempt)" >>"$logs/retries.txt"
        t=
    done
    rm -rf "$root/empty-out"
    [ -n "$t" ] || fail "$1 over an empty folder gave no time twice (see $logs/retries.txt)"
    echo "$t"
}
timed() {  # timed RUN CASE TOOL SOURCE DEST [FLAG]
    local before after t
    [ "$3" = cp ] && mkdir -p "$5"
    empty_run "$3" >/dev/null
    before=$(empty_run "$3")
    t=$(time_"$3" "$4" "$5" ${6:-})
    after=$(empty_run "$3")
    echo "$1 $2 $3 $(echo "$t - ($before + $after) / 2" | bc -l) $(echo "($before + $after) / 2" | bc -l)" >>"$results"
}

# The first Wine start in a new prefix takes seconds, and the first copy
# onto the machine's memory takes up to four times as long as the next
# (the memory is first given to the virtual machine): neither is part of
# any figure.
time_zeltra "$root/src/EMPTY" "$root/out/warmup" >/dev/null
mkdir -p "$root/out/real"
cp -r "$root/src/BIG" "$root/src/GIB" "$root/out/"
if wanted real; then time_cp "$real_folder" "$root/out/real" /FILES >/dev/null; fi
rm -rf "$root/out"

large_file() {  # large_file RUN CASE FOLDER NAME: ZELTRA, the peers and the bare loop
    local out=$root/out tool
    for tool in $(in_turn "$1" $builds xcopy cp loop); do
        if [ $tool = loop ]; then
            mkdir -p "$out"
            echo "$1 $2 loop $(time_loop "$3/$4" "$out/$4") 0" >>"$results"
            cmp -s "$out/$4" "$3/$4" || fail "the bare loop did not copy $4"
        else
            timed "$1" "$2" $tool "$3" "$out/$tool/$4"
            same_copy "$3" "$out/$tool/$4" "$tool, $4"
        fi
        rm -rf "$out"
    done
}
disk_runs() {  # disk_runs RUN BUILD: divided across the three disks, then restored
    local out=$root/out t before after
    # Inside the virtual desktop (its empty runs too).
    desktop=(explorer /desktop=zeltra-bench,1024x768)
    fresh_disks
    empty_run "$2" >/dev/null
    before=$(empty_run "$2")
    t=$(time_"$2"_disks / "$(winpath "$root/src/BIG/BIG.BIN")" 'N:\' - d2 d3)
    after=$(empty_run "$2")
    echo "$1 divide $2 $(echo "$t - ($before + $after) / 2" | bc -l) $(echo "($before + $after) / 2" | bc -l)" >>"$results"
    cat "$disks/d1/BIG.BIN" "$disks/d2/BIG.BIN.001" "$disks/d3/BIG.BIN.002" | cmp -s - "$root/src/BIG/BIG.BIN" ||
        fail "the division's pieces are not the file"
    before=$(empty_run "$2")
    t=$(time_"$2"_disks /R 'N:\' "$(winpath "$out/restored")" d2 d3)
    after=$(empty_run "$2")
    echo "$1 restore $2 $(echo "$t - ($before + $after) / 2" | bc -l) $(echo "($before + $after) / 2" | bc -l)" >>"$results"
    cmp -s "$out/restored/BIG.BIN" "$root/src/BIG/BIG.BIN" || fail "the restored file is not the file"
    desktop=()
    read -r s1 s2 _ <<<"$(piece_sizes | tr '\n' ' ')"
    rm -rf "$out"
}

for run in $(seq "$runs"); do
    echo "run $run/$runs" >&2
    out=$root/out
    wanted big && large_file "$run" big "$root/src/BIG" BIG.BIN
    wanted gib && large_file "$run" gib "$root/src/GIB" GIB.BIN
    if wanted real; then
        for tool in $(in_turn "$run" $builds xcopy cp); do
            mkdir -p "$out/$tool"
            timed "$run" real $tool "$real_folder" "$out/$tool/REAL" /FILES
            same_real_copy "$tool, the real folder" "$out/$tool/REAL"
            rm -rf "$out"
        done
    fi
    if wanted disks; then
        for build_id in $(in_turn "$run" $builds); do disk_runs "$run" "$build_id"; done
        # dd writes the pieces the division wrote, and cat joins them.
        fresh_disks
        echo "$run divide cp $(time_dd "$root/src/BIG/BIG.BIN" "$s1" "$s2") 0" >>"$results"
        mkdir -p "$out"
        echo "$run restore cp $(time_cat "$out/BIG.BIN") 0" >>"$results"
        cmp -s "$out/BIG.BIN" "$root/src/BIG/BIG.BIN" || fail "dd and cat did not give the file back"
        rm -rf "$out"
    fi
    if wanted new; then
        for tool in $(in_turn "$run" $builds xcopy cp); do
            timed "$run" new $tool "$root/src/N5000" "$out/$tool/N5000"
            same_copy "$root/src/N5000" "$out/$tool/N5000" "$tool, 5,000 new files"
            rm -rf "$out"
        done
    fi
    if wanted up; then
        for n in $sizes; do
            before_inodes=$(inodes "$root/up/N$n")
            for tool in $(in_turn "$run" $builds xcopy cp); do
                timed "$run" up$n $tool "$root/src/N$n" "$root/up/N$n" "$(newer_only $tool)"
            done
            [ "$(inodes "$root/up/N$n")" = "$before_inodes" ] || fail "an up-to-date run over $n files rewrote something"
            same_copy "$root/src/N$n" "$root/up/N$n" "up to date, $n files"
        done
    fi
done

echo "Medians of $runs runs (fastest-slowest in brackets), $(date -u +%Y-%m-%d), $(nproc) cores, tmpfs, Wine $("$WINE" --version 2>/dev/null | sed 's/^wine-//'), on a virtual display; the division and the restore inside Wine's virtual desktop."
echo
awk -v before="$before_build" -v real="$real_folder" '
    function sorted(list, a,   n, i, j, v) {
        n = split(list, a, " ")
        for (i = 2; i <= n; i++) {
            v = a[i]
            for (j = i - 1; j >= 1 && a[j] + 0 > v + 0; j--) a[j + 1] = a[j]
            a[j + 1] = v
        }
        return n
    }
    function median(list,   a, n) {
        n = sorted(list, a)
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function shown(s) { return s < 1 ? sprintf("%.1f ms", s * 1000) : sprintf("%.2f s", s) }
    # The median and the spread of the runs, in the median'"'"'s unit.
    function cell(list,   a, n, m) {
        if (list == "") return "-"
        n = sorted(list, a); m = median(list)
        if (m < 1) return sprintf("%.1f ms (%.1f-%.1f)", m * 1000, a[1] * 1000, a[n] * 1000)
        return sprintf("%.2f s (%.2f-%.2f)", m, a[1], a[n])
    }
    function ratio(peer, own) { return peer == "" || own == "" ? "-" : sprintf("%.2fx", median(peer) / positive(median(own))) }
    function positive(s) { return s > 0 ? s : 1e-6 }
    function row(id,   z, b) {
        z = t[id, "zeltra"]; b = t[id, "before"]
        printf "| %s | %s |%s %s | %s | %s | %s | %s | %s |%s %s |\n", name[id], cell(z),
            (before != "" ? " " cell(b) " |" : ""), cell(t[id, "xcopy"]), cell(t[id, "cp"]), cell(t[id, "loop"]),
            ratio(t[id, "xcopy"], z), ratio(t[id, "cp"], z), ratio(t[id, "loop"], z),
            (before != "" ? " " ratio(b, z) " |" : ""),
            (files[id] > 1 ? sprintf("%.1f us", median(z) / files[id] * 1e6) : "-")
    }
    { t[$2, $3] = t[$2, $3] " " $4; start[$3] = start[$3] " " $5; count[$2]++ }
    END {
        ncases = split("big gib real new up1000 up5000 up10000", cases, " ")
        name["big"] = "one file of 256 MiB"
        name["gib"] = "one file of 1 GiB"
        name["real"] = "the files of " real " (first copy, links followed)"
        name["new"] = "5,000 new files of 4 KiB"
        name["up1000"] = "1,000 files, all up to date (Newer Only, xcopy /D, cp -u)"
        name["up5000"] = "5,000 files, all up to date (the same)"
        name["up10000"] = "10,000 files, all up to date (the same)"
        files["new"] = 5000; files["up1000"] = 1000; files["up5000"] = 5000; files["up10000"] = 10000
        files["real"] = realfiles
        printf "| case | ZELTRA |%s xcopy | cp | bare loop | ZELTRA vs xcopy | ZELTRA vs cp | ZELTRA vs the loop |%s ZELTRA per file |\n",
            (before != "" ? " build before |" : ""), (before != "" ? " ZELTRA vs the build before |" : "")
        printf "|---|---:|%s---:|---:|---:|---:|---:|---:|%s---:|\n", (before != "" ? "---:|" : ""), (before != "" ? "---:|" : "")
        for (c = 1; c <= ncases; c++)
            if (count[cases[c]]) row(cases[c])
        printf "\nSubtracted (median of the empty runs): ZELTRA %s from its window to its finish%s, xcopy %s and cp %s from start to end.\n",
            shown(median(start["zeltra"])), (before != "" ? " (the build before " shown(median(start["before"])) ")" : ""),
            shown(median(start["xcopy"])), shown(median(start["cp"]))
        if (!count["divide"]) exit
        print ""
        printf "| case | ZELTRA |%s dd / cat | ZELTRA vs dd / cat |\n", (before != "" ? " build before |" : "")
        printf "|---|---:|%s---:|---:|\n", (before != "" ? "---:|" : "")
        name["divide"] = "one file of 256 MiB divided across three disks of 100 MiB (dd: the same pieces)"
        name["restore"] = "the same restored from the three disks (cat: the pieces joined)"
        split("divide restore", disk_cases, " ")
        for (c = 1; c <= 2; c++) {
            id = disk_cases[c]
            printf "| %s | %s |%s %s | %s |\n", name[id], cell(t[id, "zeltra"]),
                (before != "" ? " " cell(t[id, "before"]) " |" : ""), cell(t[id, "cp"]), ratio(t[id, "cp"], t[id, "zeltra"])
        }
    }' realfiles="$(real_files "$real_folder" | wc -l)" "$results"
sort -g "$logs/window.txt" | awk '{ w[NR] = $1 } END {
    printf "\nZELTRA'"'"'s window appeared %.0f ms after its process started (median of every run; %.0f-%.0f), in no figure above.\n",
        (NR % 2 ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2) * 1000, w[1] * 1000, w[NR] * 1000 }'
