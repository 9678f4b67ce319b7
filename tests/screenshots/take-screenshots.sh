#!/bin/bash
# Takes the user's guide pictures of the real programs on a virtual display:
# a private Wine prefix with Wine's virtual desktop, small real volumes as
# drives r: and s: (needs root), Japanese locale and fonts, and Wine's own
# fonts; then again on an English interface. Fails when a picture is
# missing or blank.
#   take-screenshots.sh BUILD_DIR SOURCE_DIR
set -u
build=$(realpath "$1")
sources=$(realpath "$2")
display=${SHOT_XDISPLAY:-:95}
export WINEPREFIX=$build/screenshot-prefix
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs on the display.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=ja_JP.UTF-8
export VOLUME_ROOT=$build/screenshot-volumes
export TEST_SOURCE_DIR=$sources/tests
export SHOT_DIR=$build/screenshots
export ZELTRA_EXE=$build/bin/ZELTRA.EXE
export ZELTRARG_EXE=$build/bin/ZELTRARg.EXE
export SLOWFS=$build/tools/slowfs
WINE=/usr/lib/wine/wine64
SERVER=/usr/lib/wine/wineserver
VOLUMES=$sources/tests/volumes/volume.sh
log=$SHOT_DIR/driver.log
names="main-window run-in-progress prompt-1 prompt-2 prompt-3 prompt-4 prompt-5 prompt-6 prompt-7 copy-finished registrar"

# Wine's server and services outlive this script: they must not hold the
# test runner's descriptors.
for fd in /proc/$$/fd/*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
done 2>/dev/null

mkdir -p "$SHOT_DIR"
rm -f "$SHOT_DIR"/*.png "$SHOT_DIR"/*.done "$SHOT_DIR"/*.log

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp </dev/null >"$SHOT_DIR/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    "$SERVER" -k >/dev/null 2>&1 || true
    bash "$VOLUMES" teardown >/dev/null 2>&1 || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 1 50); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

# A fresh prefix each run; the virtual desktop must be set before Wine's
# desktop process starts, so the server is restarted after writing it.
# Debian's Wine looks for its own fonts (package fonts-wine) under a path it
# cannot open ("<data dir>\../fonts"); without them the title bar's buttons
# show letters in place of their Marlett glyphs. The prefix is told where
# they are.
"$SERVER" -k >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
{
    "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f
    "$WINE" reg add 'HKCU\Software\Wine\Fonts' /v Path /d 'Z:\usr\share\wine\fonts' /f
    "$SERVER" -k || true
    "$SERVER" -w || true
    "$SERVER" -p
} </dev/null >"$SHOT_DIR/prefix.log" 2>&1
bash "$VOLUMES" setup "$WINEPREFIX" </dev/null >"$SHOT_DIR/volumes.log" 2>&1 || {
    echo "cannot set up the test volumes:"; cat "$SHOT_DIR/volumes.log"; exit 1; }

"$WINE" "$build/bin/screenshot_driver.exe" </dev/null >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 0 ] || { echo "screenshot_driver failed ($status)"; exit 1; }

# The same pictures on an English interface (the language follows each
# process's locale): the programs' English texts, as "NAME-en.png".
LC_ALL=en_US.UTF-8 SHOT_SUFFIX=-en "$WINE" "$build/bin/screenshot_driver.exe" </dev/null >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 0 ] || { echo "screenshot_driver failed on the English interface ($status)"; exit 1; }
names="$names $(for name in $names; do echo "$name-en"; done)"

# A blank or nearly blank picture has a handful of colours; a window with
# text, icons and borders has many more.
failed=0
for name in $names; do
    picture=$SHOT_DIR/$name.png
    if [ ! -s "$picture" ]; then
        echo "missing: $picture"; failed=1; continue
    fi
    colours=$(identify -format '%k' "$picture" 2>/dev/null || echo 0)
    size=$(identify -format '%wx%h' "$picture" 2>/dev/null)
    echo "$name.png: $size, $colours colours"
    if [ "${colours:-0}" -lt 8 ]; then
        echo "blank: $picture"; failed=1
    fi
done
exit $failed
