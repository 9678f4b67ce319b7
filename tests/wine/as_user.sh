#!/bin/bash
# Runs a test program under Wine as an ordinary user, in a prefix of its
# own. Root bypasses Unix file permissions, and so Wine's read-only files,
# so the read-only behaviour can only be seen this way.
#   as_user.sh [--file NAME=PATH]... PROGRAM [ARGUMENTS...]
# Needs root (to switch user); the user is `nobody`, who cannot enter most
# clones (root's home folder is mode 700): the program, the prefix script
# and each --file are copied into a fresh folder under /tmp that the user
# owns, and NAME is set to the Unix path of PATH's copy in the program's
# environment. The folder, with the user's prefix and Wine server, is
# removed at the end. The program's exit status is returned.
set -u
[ "$(id -u)" -eq 0 ] || { echo "as_user.sh: needs root to run the program as an ordinary user" >&2; exit 1; }
user=nobody
here=$(cd "$(dirname "$0")" && pwd)

files=()
while [ $# -ge 2 ] && [ "$1" = --file ]; do
    files+=("$2")
    shift 2
done
[ $# -ge 1 ] || { echo "usage: as_user.sh [--file NAME=PATH]... PROGRAM [ARGUMENTS...]" >&2; exit 2; }
program=$1
shift

work=$(mktemp -d /tmp/zeltra-as-user.XXXXXX) || { echo "as_user.sh: cannot create a work folder" >&2; exit 1; }
environment=(HOME="$work/home" TMPDIR="$work/tmp" WINEPREFIX="$work/prefix" WINEDEBUG=-all LC_ALL=ja_JP.UTF-8
    ZELTRA_ORDINARY_USER=1)
as_user() {
    runuser -u "$user" -- env -i PATH=/usr/bin:/bin "${environment[@]}" "$@"
}
cleanup() {
    [ -f "$work/prefix.sh" ] && as_user bash "$work/prefix.sh" teardown "$work/prefix" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir "$work/home" "$work/tmp" || exit 1
cp "$program" "$here/prefix.sh" "$work/" || exit 1
for file in "${files[@]}"; do
    name=${file%%=*} path=${file#*=}
    cp "$path" "$work/" || exit 1
    environment+=("$name=$work/$(basename "$path")")
done
chown -R "$user:" "$work" || exit 1

as_user bash "$work/prefix.sh" setup "$work/prefix" || { echo "as_user.sh: prefix setup failed" >&2; exit 1; }
as_user /usr/lib/wine/wine64 "$work/$(basename "$program")" "$@" </dev/null
status=$?
exit $status
