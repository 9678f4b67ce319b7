#!/bin/bash
# Runs a test program under Wine as an ordinary user, in a prefix of its
# own. Root bypasses Unix file permissions, and so Wine's read-only files,
# so the read-only behaviour can only be seen this way.
#   as_user.sh WORK_DIR PROGRAM [ARGUMENTS...]
# Needs root (to switch user); the user is `nobody`. WORK_DIR is created
# and owned by that user; the program's exit status is returned.
set -u
[ "$(id -u)" -eq 0 ] || { echo "as_user.sh: needs root to run the program as an ordinary user" >&2; exit 1; }
[ $# -ge 2 ] || { echo "usage: as_user.sh WORK_DIR PROGRAM [ARGUMENTS...]" >&2; exit 2; }
work=$1 program=$2
shift 2
user=nobody
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work/home"
cp "$program" "$work/" || exit 1
cp "$here/prefix.sh" "$work/"
chown -R "$user:" "$work"

as_user() {
    runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$work/home" WINEPREFIX="$work/prefix" \
        WINEDEBUG=-all LC_ALL=ja_JP.UTF-8 ZELTRA_ORDINARY_USER=1 "$@"
}
as_user bash "$work/prefix.sh" setup "$work/prefix" || { echo "as_user.sh: prefix setup failed" >&2; exit 1; }
as_user /usr/lib/wine/wine64 "$work/$(basename "$program")" "$@" </dev/null
status=$?
as_user bash "$work/prefix.sh" teardown "$work/prefix"
exit $status
