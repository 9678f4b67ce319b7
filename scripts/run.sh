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
# Wine takes the ANSI code page from the locale: ja_JP.UTF-8 gives 932
# (Shift-JIS). Only Wine is given it, never this shell: on a fresh machine the
# locale exists only once install-deps.sh has generated it, and glibc, having
# found no locale archive when this shell started, does not look again, so
# bash would warn that it cannot change the locale.
WINE=(env LC_ALL=ja_JP.UTF-8 /usr/lib/wine/wine64)
program="$PWD/build/bin/ZELTRA.EXE"

# Debian's Wine looks for its own fonts (package fonts-wine) under a path it
# cannot open ("<data dir>\../fonts"); without them the title bar's buttons
# and the scroll arrows show letters in place of their Marlett glyphs. The
# prefix is told where they are (this also creates it on the first run).
wine_fonts() {
    "${WINE[@]}" reg add 'HKCU\Software\Wine\Fonts' /v Path /d 'Z:\usr\share\wine\fonts' /f \
        </dev/null >/dev/null 2>&1 || true
}

if [ -n "${DISPLAY:-}" ]; then
    wine_fonts
    exec "${WINE[@]}" "$program" "$@"
fi

# No display: a virtual one, with Wine's own desktop on it, which draws the
# window's title bar and frame as a window manager would.
display=:93
while [ -e "/tmp/.X${display#:}-lock" ]; do display=:$((${display#:} + 1)); done
Xvfb $display -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap '/usr/lib/wine/wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
export WINEDLLOVERRIDES="mscoree,mshtml="
sleep 1
wine_fonts
"${WINE[@]}" explorer /desktop=ZELTRA,800x600 "$program" "$@" </dev/null >/dev/null 2>&1 &
# Wine's first start in a new prefix takes a while.
shown=
for _ in $(seq 1 120); do
    if xdotool search --name 'ZELTRA v.2.7' >/dev/null 2>&1; then shown=1; break; fi
    sleep 0.5
done
[ -n "$shown" ] || { echo "run.sh: ZELTRA's window did not appear within 60 s" >&2; exit 1; }
sleep 2
mkdir -p build/screenshots
shot="$PWD/build/screenshots/zeltra.png"
import -window root "$shot"
echo "No display: ZELTRA ran on a virtual display. Screenshot: $shot"
