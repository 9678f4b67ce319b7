#!/bin/bash
# Creates or ends the private Wine prefix the tests run in.
#   prefix.sh setup PREFIX     new prefix, null graphics driver, server kept up
#   prefix.sh teardown PREFIX  ends the prefix's server
set -eu
action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
WINE=/usr/lib/wine/wine64
SERVER=/usr/lib/wine/wineserver

# The test runner hands its children descriptors of its own; Wine's server
# and services outlive this script and must not keep them open, or the
# runner waits for them for ever.
for fd in /proc/$$/fd/*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
done 2>/dev/null

case $action in
setup)
    # Everything Wine starts here must hold /dev/null, not the runner's pipes.
    exec </dev/null >/dev/null 2>&1
    "$SERVER" -k || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Without a display, windows need the null graphics driver. It must be
    # in the registry before Wine's desktop process starts.
    "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
    "$SERVER" -k || true
    "$SERVER" -w || true
    # Keep the server and Wine's services up for the whole test run, so
    # that no test program becomes their parent.
    "$SERVER" -p
    "$WINE" reg query 'HKCU\Software\Wine\Drivers'
    ;;
teardown)
    "$SERVER" -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 setup|teardown PREFIX" >&2
    exit 2
    ;;
esac
