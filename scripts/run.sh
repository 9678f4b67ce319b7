#!/bin/bash
# Installs the prerequisites, builds ZELTRA and runs it under Wine: on the
# user's display when there is one; otherwise on a virtual display, where it
# saves a screenshot, prints where, and ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null

export WINEPREFIX="$PWD/build/run-prefix"
export WINEDEBUG=-all
export LC_ALL=ja_JP.UTF-8
WINE=/usr/lib/wine/wine64
program="$PWD/build/bin/ZELTRA.EXE"

if [ -n "${DISPLAY:-}" ]; then
    exec "$WINE" "$program" "$@"
fi

display=:93
Xvfb $display -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
"$WINE" "$program" "$@" </dev/null >/dev/null 2>&1 &
for _ in $(seq 1 60); do
    xdotool search --name 'ZELTRA v.2.7' >/dev/null 2>&1 && break
    sleep 0.5
done
sleep 2
mkdir -p build/screenshots
shot="$PWD/build/screenshots/zeltra.png"
import -window root -crop 640x480+0+0 "$shot"
/usr/lib/wine/wineserver -k || true
echo "No display: ZELTRA ran on a virtual display. Screenshot: $shot"
