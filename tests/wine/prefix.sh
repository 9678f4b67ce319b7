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

# Ends the prefix's server. Debian's Wine keeps the server's socket in a
# folder of its own under $TMPDIR, named in the prefix's file `wineserver`:
# it goes with the server.
end_server() {
    "$SERVER" -k 2>/dev/null || true
    "$SERVER" -w 2>/dev/null || true
    local name
    name=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || return 0
    if [[ $name =~ ^wine-[A-Za-z0-9]+$ ]]; then rm -rf "${TMPDIR:-/tmp}/$name"; fi
}

# A new prefix with the null graphics driver, its server and Wine's services
# left running.
create_prefix() {
    set -x
    end_server
    rm -rf "$WINEPREFIX" && mkdir -p "$WINEPREFIX" || return 1
    # Without a display, windows need the null graphics driver. It must be in
    # the registry before Wine's desktop process starts.
    "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f || return 1
    "$SERVER" -k || true
    "$SERVER" -w || true
    # Keep the server and Wine's services up for the whole test run, so that
    # no test program becomes their parent.
    "$SERVER" -p || return 1
    "$WINE" reg query 'HKCU\Software\Wine\Drivers' || return 1
}

case $action in
setup)
    # Everything Wine starts here must hold /dev/null and a log, not the
    # runner's pipes; the log ($WINEPREFIX.log) is shown when a step fails.
    log=$WINEPREFIX.log
    if ! create_prefix </dev/null >"$log" 2>&1; then
        echo "prefix.sh: setting up $WINEPREFIX failed:" >&2
        cat "$log" >&2
        exit 1
    fi
    ;;
teardown)
    end_server
    ;;
*)
    echo "usage: $0 setup|teardown PREFIX" >&2
    exit 2
    ;;
esac
