#!/bin/bash
# Small real volumes for the tests, as drive letters of the Wine prefix.
# A "disk" is a tmpfs of a fixed size; a drive is a fixed mount point that a
# disk is bind-mounted on. Changing the disk in a drive mounts another file
# system on the same mount point, which a running Wine program sees (a
# re-pointed dosdevices link it would not).
#
#   volume.sh setup PREFIX         mount points and dosdevices links a: b: r: s:
#   volume.sh disk NAME SIZE       a new empty disk of SIZE bytes
#   volume.sh insert LETTER NAME   disk NAME appears in drive LETTER
#   volume.sh eject LETTER         drive LETTER holds no disk (no medium at all)
#   volume.sh nest NAME LETTER DIR disk NAME also appears as folder DIR of
#                                  drive LETTER (a smaller volume inside a
#                                  drive, whose free space the drive's root
#                                  does not show)
#   volume.sh spoil NAME FILE OFF  changes the byte at offset OFF of FILE (a
#                                  path inside disk NAME) from the Unix side,
#                                  behind the back of a program that holds the
#                                  file open: a fault of the disk itself
#   volume.sh slowdisk NAME FILE BYTES RATE
#                                  a disk holding one file FILE of BYTES
#                                  random bytes, read at RATE bytes a second
#                                  at most, as a slow stick or a floppy (see
#                                  "Slow disks" below)
#   volume.sh faultdisk NAME SIZE  a new empty disk of SIZE bytes that fails
#                                  on demand: faultfs.c (built into the build
#                                  folder; FAULTFS names it) over a tmpfs of
#                                  that size (see "Failing disks" below)
#   volume.sh canfail              succeeds where a failing disk can be made
#   volume.sh fault NAME FAULT...  from now on disk NAME fails as FAULT says
#                                  (faultfs.c lists them: read FILE OFFSET,
#                                  write FILE BYTES, full FILE BYTES, flush
#                                  FILE, rename FILE, vanish [FILE BYTES]);
#                                  `clear` ends the fault
#   volume.sh teardown             unmounts everything under VOLUME_ROOT,
#                                  frees the slow disks' loop devices and
#                                  undoes their read limits
#
# Slow disks. The first of these ways that this machine has limits the
# reads, or the one ZELTRA_SLOWDISK names (blkio, io or fuse):
#   blkio  cgroup v1's block I/O controller: an ext2 image on a loop device,
#          its reads limited in the root group, which every process is in
#   io     cgroup v2's io controller (a stock systemd machine): the same
#          image, its reads limited in a group of our own, which has no
#          limit in its root group. The processes of this test run (those
#          whose environment holds this VOLUME_ROOT: the test program that
#          asks) are moved into that group, and the programs they start
#          afterwards (the Wine program that reads) are born in it.
#   fuse   no controller (a container, a chroot): a FUSE file system of our
#          own (slowfs.c, built into the build folder; SLOWFS names it)
#          serves the file and paces its reads.
#
# Failing disks. A passthrough over a real tmpfs (mounted at
# backing/NAME), so its free space and clusters are the tmpfs's own; its
# fault is the file faults/NAME, which faultfs looks at before every
# operation, so a fault can be set while a program waits at a prompt.
#
# VOLUME_ROOT (the folder holding disks/ and drives/) comes from the
# environment. Needs root (mount). With `--done FILE` as the last two
# arguments, the script writes "ok" or "failed: why" into FILE when it ends,
# for callers that cannot wait for the process itself (Wine programs).
set -u

done_file=
if [ $# -ge 2 ] && [ "${*: -2:1}" = "--done" ]; then
    done_file=${*: -1}
    set -- "${@:1:$(($# - 2))}"
fi

finish() {
    local status=$1 message=${2:-}
    if [ -n "$message" ]; then echo "volume.sh: $message" >&2; fi
    if [ -n "$done_file" ]; then
        if [ "$status" -eq 0 ]; then echo ok >"$done_file.tmp"; else echo "failed: $message" >"$done_file.tmp"; fi
        mv -f "$done_file.tmp" "$done_file"
    fi
    exit "$status"
}

[ -n "${VOLUME_ROOT:-}" ] || finish 2 "VOLUME_ROOT is not set"
[ "$(id -u)" -eq 0 ] || finish 1 "test volumes need root (mount); run the tests as root"
[ $# -ge 1 ] || finish 2 "usage: volume.sh setup PREFIX | disk NAME SIZE | insert LETTER NAME | eject LETTER | nest NAME LETTER DIR | teardown [--done FILE]"

DRIVES="a b r s"

# Unmounts every file system stacked on a mount point.
# Whether a file system is mounted at $1, told by the kernel's table: the
# mount point of a failing disk that was pulled out cannot even be looked
# at (every call on it fails), yet it can be unmounted and mounted over.
mounted() {
    mountpoint -q "$1" 2>/dev/null || grep -qF " ${1// /\\040} " /proc/self/mounts
}

unmount_all() {
    local mp=$1
    while mounted "$mp"; do
        umount "$mp" 2>/dev/null || umount -l "$mp" || return 1
    done
}

# The read limit of the block I/O controller (cgroup v1, the root group).
READ_LIMITS=/sys/fs/cgroup/blkio/blkio.throttle.read_bps_device
# cgroup v2: where it is mounted, and the group of the slow disks' readers.
V2_ROOT=$(awk '$3 == "cgroup2" { print $2; exit }' /proc/self/mounts)
V2_GROUP=${V2_ROOT:+$V2_ROOT/zeltra-slowdisk}
# What the io way changed, for teardown to undo: the processes it moved,
# each with the group it came from, and whether it enabled the controller.
V2_MOVED=$VOLUME_ROOT/images/io-moved
V2_ENABLED=$VOLUME_ROOT/images/io-enabled
SLOWFS=${SLOWFS:-$(dirname "$VOLUME_ROOT")/tools/slowfs}
FAULTFS=${FAULTFS:-$(dirname "$VOLUME_ROOT")/tools/faultfs}

# True when the io controller can limit a group of our own: it is there,
# and enabled for the root group's children (enabled here when not yet).
io_ready() {
    [ -n "$V2_ROOT" ] && grep -qw io "$V2_ROOT/cgroup.controllers" 2>/dev/null || return 1
    grep -qw io "$V2_ROOT/cgroup.subtree_control" && return 0
    echo +io >"$V2_ROOT/cgroup.subtree_control" 2>/dev/null || return 1
    mkdir -p "$VOLUME_ROOT/images" && touch "$V2_ENABLED"
}

# The way slow disks are made here: ZELTRA_SLOWDISK's, or the first this
# machine has; nothing when there is none.
slow_way() {
    local way=${ZELTRA_SLOWDISK:-}
    case $way in
    blkio) [ -w "$READ_LIMITS" ] || { echo "no block I/O controller at $READ_LIMITS" >&2; return 1; } ;;
    io) io_ready || { echo "no cgroup v2 io controller that can be enabled${V2_ROOT:+ at $V2_ROOT}" >&2; return 1; } ;;
    fuse) [ -c /dev/fuse ] && [ -x "$SLOWFS" ] || { echo "no /dev/fuse, or no slowfs at $SLOWFS" >&2; return 1; } ;;
    '')
        if [ -w "$READ_LIMITS" ]; then way=blkio
        elif io_ready; then way=io
        elif [ -c /dev/fuse ] && [ -x "$SLOWFS" ]; then way=fuse
        else echo "no block I/O controller (cgroup v1 blkio, v2 io) and no FUSE (/dev/fuse, $SLOWFS)" >&2; return 1
        fi
        ;;
    *) echo "ZELTRA_SLOWDISK is '$way': blkio, io or fuse" >&2; return 1 ;;
    esac
    echo "$way"
}

# Moves the processes of this test run into the io group, noting where
# each came from.
move_readers() {
    local environ pid from
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}; pid=${pid%/environ}
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "VOLUME_ROOT=$VOLUME_ROOT" || continue
        from=$(awk -F: '$1 == "0" { print $3 }' "/proc/$pid/cgroup" 2>/dev/null)
        [ -n "$from" ] && [ "$V2_ROOT$from" != "$V2_GROUP" ] || continue
        echo "$pid" >"$V2_GROUP/cgroup.procs" 2>/dev/null && echo "$pid $from" >>"$V2_MOVED"
    done
}

# Puts the moved processes back where they came from (those the moved ones
# started since go with the first), removes the io group, and disables the
# controller again when it was enabled here.
undo_io_group() {
    local pid from first=
    if [ -f "$V2_MOVED" ]; then
        while read -r pid from; do
            first=${first:-$from}
            echo "$pid" >"$V2_ROOT$from/cgroup.procs" 2>/dev/null
        done <"$V2_MOVED"
        rm -f "$V2_MOVED"
    fi
    if [ -n "$V2_GROUP" ] && [ -d "$V2_GROUP" ]; then
        while read -r pid; do
            echo "$pid" >"$V2_ROOT${first:-/}/cgroup.procs" 2>/dev/null || echo "$pid" >"$V2_ROOT/cgroup.procs"
        done <"$V2_GROUP/cgroup.procs"
        rmdir "$V2_GROUP" || return 1
    fi
    if [ -f "$V2_ENABLED" ]; then
        echo -io >"$V2_ROOT/cgroup.subtree_control" 2>/dev/null
        rm -f "$V2_ENABLED"
    fi
    return 0
}

# Frees the loop device of a slow disk's image, and lifts its read limit.
free_image() {
    local image=$1 dev number
    for dev in $(losetup -j "$image" -O NAME -n 2>/dev/null); do
        number=$(lsblk -dno MAJ:MIN "$dev" | tr -d ' ')
        [ -w "$READ_LIMITS" ] && echo "$number 0" >"$READ_LIMITS" 2>/dev/null
        [ -n "$V2_GROUP" ] && [ -f "$V2_GROUP/io.max" ] && echo "$number rbps=max" >"$V2_GROUP/io.max" 2>/dev/null
        losetup -d "$dev"
    done
}

# Limits the reads of block device `dev` to `rate` bytes a second, the way `way` does.
limit_reads() {
    local way=$1 dev=$2 rate=$3 number
    number=$(lsblk -dno MAJ:MIN "$dev" | tr -d ' ')
    case $way in
    blkio) echo "$number $rate" >"$READ_LIMITS" ;;
    io)
        mkdir -p "$V2_GROUP" && echo "$number rbps=$rate" >"$V2_GROUP/io.max" || return 1
        move_readers
        ;;
    esac
}

valid_name() { [[ $1 =~ ^[A-Za-z0-9_.-]+$ ]] && [ "$1" != . ] && [ "$1" != .. ]; }

# Runs a FUSE file system in the background until it is unmounted, holding
# none of the caller's descriptors (the test runner waits for their end).
start_fuse() {
    (
        for fd in /proc/$BASHPID/fd/*; do
            fd=${fd##*/}
            if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
        done 2>/dev/null
        exec "$@" </dev/null >/dev/null 2>&1
    )
}

action=$1
case $action in
setup)
    [ $# -eq 2 ] || finish 2 "usage: volume.sh setup PREFIX"
    prefix=$2
    [ -d "$prefix/dosdevices" ] || finish 1 "no Wine prefix at $prefix"
    mkdir -p "$VOLUME_ROOT/disks" "$VOLUME_ROOT/drives" "$VOLUME_ROOT/markers" || finish 1 "cannot create $VOLUME_ROOT"
    for letter in $DRIVES; do
        mp=$VOLUME_ROOT/drives/$letter
        mkdir -p "$mp" && unmount_all "$mp" || finish 1 "cannot prepare $mp"
        ln -sfn "$mp" "$prefix/dosdevices/$letter:" || finish 1 "cannot link drive $letter:"
    done
    ;;
disk)
    [ $# -eq 3 ] || finish 2 "usage: volume.sh disk NAME SIZE_BYTES"
    name=$2 size=$3
    valid_name "$name" || finish 2 "bad disk name '$name'"
    [[ $size =~ ^[0-9]+$ ]] && [ "$size" -gt 0 ] || finish 2 "bad size '$size'"
    mp=$VOLUME_ROOT/disks/$name
    mkdir -p "$mp" && unmount_all "$mp" || finish 1 "cannot prepare $mp"
    mount -t tmpfs -o "size=$size,mode=0777" "zeltra-$name" "$mp" || finish 1 "cannot mount a tmpfs of $size bytes at $mp"
    ;;
insert)
    [ $# -eq 3 ] || finish 2 "usage: volume.sh insert LETTER NAME"
    letter=${2,,} name=$3
    [[ " $DRIVES " == *" $letter "* ]] || finish 1 "drive $letter: is not set up"
    mp=$VOLUME_ROOT/drives/$letter
    mounted "$mp" || mkdir -p "$mp" || finish 1 "cannot prepare $mp"
    mounted "$VOLUME_ROOT/disks/$name" || finish 1 "no disk named '$name'"
    unmount_all "$mp" || finish 1 "cannot eject drive $letter:"
    mount --bind "$VOLUME_ROOT/disks/$name" "$mp" || finish 1 "cannot insert '$name' in drive $letter:"
    ;;
eject)
    [ $# -eq 2 ] || finish 2 "usage: volume.sh eject LETTER"
    letter=${2,,}
    mp=$VOLUME_ROOT/drives/$letter
    [[ " $DRIVES " == *" $letter "* ]] || finish 1 "drive $letter: is not set up"
    if mounted "$mp" || [ -d "$mp" ]; then
        unmount_all "$mp" || finish 1 "cannot eject drive $letter:"
        # Without its mount point the drive has no medium at all: it cannot
        # be measured or written, as a drive whose disk was taken out.
        rmdir "$mp" || finish 1 "cannot take the disk out of drive $letter:"
    fi
    ;;
nest)
    [ $# -eq 4 ] || finish 2 "usage: volume.sh nest NAME LETTER DIR"
    name=$2 letter=${3,,} dir=$4
    valid_name "$dir" || finish 2 "bad folder name '$dir'"
    mp=$VOLUME_ROOT/drives/$letter
    mountpoint -q "$mp" || finish 1 "drive $letter: holds no disk"
    mountpoint -q "$VOLUME_ROOT/disks/$name" || finish 1 "no disk named '$name'"
    mkdir -p "$mp/$dir" && unmount_all "$mp/$dir" || finish 1 "cannot prepare $mp/$dir"
    mount --bind "$VOLUME_ROOT/disks/$name" "$mp/$dir" || finish 1 "cannot nest '$name' in $letter:\\$dir"
    ;;
spoil)
    [ $# -eq 4 ] || finish 2 "usage: volume.sh spoil NAME FILE OFFSET"
    name=$2 file=$3 offset=$4
    [[ $offset =~ ^[0-9]+$ ]] || finish 2 "bad offset '$offset'"
    [[ $file != *..* ]] || finish 2 "bad file '$file'"
    path=$VOLUME_ROOT/disks/$name/$file
    [ -f "$path" ] || finish 1 "no file $file on disk '$name'"
    old=$(od -An -tu1 -j "$offset" -N1 "$path" | tr -d ' ')
    [ -n "$old" ] || finish 1 "$file has no byte at $offset"
    printf "\\$(printf '%03o' $(((old + 1) % 256)))" |
        dd of="$path" bs=1 seek="$offset" conv=notrunc status=none || finish 1 "cannot change $file"
    ;;
slowdisk)
    [ $# -eq 5 ] || finish 2 "usage: volume.sh slowdisk NAME FILE BYTES RATE"
    name=$2 file=$3 bytes=$4 rate=$5
    valid_name "$name" || finish 2 "bad disk name '$name'"
    valid_name "$file" || finish 2 "bad file name '$file'"
    [[ $bytes =~ ^[0-9]+$ && $rate =~ ^[0-9]+$ ]] && [ "$rate" -gt 0 ] || finish 2 "bad size or rate"
    way=$(slow_way 2>&1) || finish 1 "$way"
    mp=$VOLUME_ROOT/disks/$name
    image=$VOLUME_ROOT/images/$name.img
    folder=$VOLUME_ROOT/images/$name.files
    mkdir -p "$mp" "$VOLUME_ROOT/images" && unmount_all "$mp" || finish 1 "cannot prepare $mp"
    free_image "$image"
    rm -rf "$image" "$folder"
    if [ "$way" = fuse ]; then
        mkdir -p "$folder" && head -c "$bytes" /dev/urandom >"$folder/$file" && chmod -R a+rX "$folder" ||
            finish 1 "cannot fill $folder"
        # In the background until unmounted: it must hold none of the
        # caller's descriptors (the test runner waits for their end).
        (
            for fd in /proc/$BASHPID/fd/*; do
                fd=${fd##*/}
                if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
            done 2>/dev/null
            exec "$SLOWFS" "$folder" "$mp" "$rate" </dev/null >/dev/null 2>&1
        ) || finish 1 "slowfs cannot mount $mp"
        mountpoint -q "$mp" || finish 1 "slowfs did not mount $mp"
        finish 0
    fi
    truncate -s $((bytes + 8 * 1024 * 1024)) "$image" && mkfs.ext2 -q -F "$image" || finish 1 "cannot make $image"
    dev=$(losetup -f --show "$image") || finish 1 "no loop device for $image"
    # No lost+found: the disk lists as a stick straight from the shop does.
    mount "$dev" "$mp" && rmdir "$mp/lost+found" && head -c "$bytes" /dev/urandom >"$mp/$file" &&
        chmod -R a+rwX "$mp" ||
        finish 1 "cannot fill $mp"
    # Mounted afresh, the file is read from the device, not from memory.
    umount "$mp" && mount "$dev" "$mp" || finish 1 "cannot mount $mp again"
    limit_reads "$way" "$dev" "$rate" || finish 1 "cannot limit reads of $dev ($way)"
    ;;
faultdisk)
    [ $# -eq 3 ] || finish 2 "usage: volume.sh faultdisk NAME SIZE_BYTES"
    name=$2 size=$3
    valid_name "$name" || finish 2 "bad disk name '$name'"
    [[ $size =~ ^[0-9]+$ ]] && [ "$size" -gt 0 ] || finish 2 "bad size '$size'"
    [ -c /dev/fuse ] && [ -x "$FAULTFS" ] || finish 1 "no /dev/fuse, or no faultfs at $FAULTFS"
    mp=$VOLUME_ROOT/disks/$name
    backing=$VOLUME_ROOT/backing/$name
    control=$VOLUME_ROOT/faults/$name
    mkdir -p "$mp" "$backing" "$VOLUME_ROOT/faults" && unmount_all "$mp" && unmount_all "$backing" ||
        finish 1 "cannot prepare $mp"
    rm -f "$control"
    mount -t tmpfs -o "size=$size,mode=0777" "zeltra-$name" "$backing" || finish 1 "cannot mount a tmpfs of $size bytes at $backing"
    start_fuse "$FAULTFS" "$backing" "$mp" "$control" || finish 1 "faultfs cannot mount $mp"
    mountpoint -q "$mp" || finish 1 "faultfs did not mount $mp"
    ;;
canfail)
    # Whether a failing disk can be made here: FUSE in the kernel, faultfs built.
    [ -c /dev/fuse ] && [ -x "$FAULTFS" ] || finish 1 "no /dev/fuse, or no faultfs at $FAULTFS"
    ;;
fault)
    [ $# -ge 3 ] || finish 2 "usage: volume.sh fault NAME clear | read FILE OFFSET | write FILE BYTES | full FILE BYTES | flush FILE | rename FILE | vanish [FILE BYTES]"
    name=$2
    shift 2
    control=$VOLUME_ROOT/faults/$name
    [ -d "$VOLUME_ROOT/backing/$name" ] || finish 1 "no failing disk named '$name'"
    case "$1 $#" in
    "read 3" | "write 3" | "full 3" | "vanish 3") [[ $3 =~ ^[0-9]+$ ]] || finish 2 "bad number '$3'" ;;
    "flush 2" | "rename 2" | "vanish 1" | "clear 1") ;;
    *) finish 2 "bad fault '$*'" ;;
    esac
    [ "$1" = clear ] && set --
    # Written whole and renamed into place: faultfs never reads half a line.
    echo "$*" >"$control.tmp" && mv -f "$control.tmp" "$control" || finish 1 "cannot set the fault of '$name'"
    ;;
teardown)
    [ -d "$VOLUME_ROOT" ] || finish 0
    root=$(realpath "$VOLUME_ROOT")
    # Deepest first, each as often as file systems are stacked on it.
    awk -v root="$root/" 'index($2, root) == 1 { print $2 }' /proc/self/mounts | sort -r -u |
        while read -r mp; do unmount_all "$mp"; done
    if awk -v root="$root/" 'index($2, root) == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
        finish 1 "some volumes under $root stay mounted"
    fi
    for image in "$root"/images/*.img; do
        [ -e "$image" ] || continue
        free_image "$image"
        rm -f "$image"
    done
    rm -rf "$root"/images/*.files
    rm -rf "$root"/faults
    undo_io_group || finish 1 "cannot remove $V2_GROUP"
    ;;
*)
    finish 2 "unknown command '$action'"
    ;;
esac
finish 0
