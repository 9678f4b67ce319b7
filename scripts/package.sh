#!/bin/bash
# Builds both programs and packs the release: dist/zeltra-2.7.zip with
# ZELTRA.EXE, ZELTRARg.EXE, the user's guide (README.md, also as README.txt
# for readers without a Markdown viewer) and the guide's pictures.
#   scripts/package.sh [BUILD_DIR]   (default: build, made by scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/install-deps.sh
if [ "$build" = build ]; then
    scripts/build.sh >/dev/null
else
    cmake --build "$build" --target zeltra zeltrarg >/dev/null
fi

version=2.7
name=zeltra-$version
stage=$build/package/$name
rm -rf "$build/package"
mkdir -p "$stage/docs/screenshots" dist
cp "$build/bin/ZELTRA.EXE" "$build/bin/ZELTRARg.EXE" "$stage/"
cp README.md "$stage/README.md"
# Windows line ends, so that Notepad shows the guide as it is.
sed 's/$/\r/' README.md >"$stage/README.txt"
cp docs/screenshots/*.png "$stage/docs/screenshots/"

rm -f "dist/$name.zip"
(cd "$build/package" && zip -q -r -X "$OLDPWD/dist/$name.zip" "$name")
listing=$(unzip -Z1 "dist/$name.zip")
for entry in ZELTRA.EXE ZELTRARg.EXE README.md README.txt docs/screenshots/main-window.png \
    docs/screenshots/prompt-{1,2,3,4,5,6,7}.png docs/screenshots/copy-finished.png docs/screenshots/registrar.png; do
    grep -qxF "$name/$entry" <<<"$listing" || { echo "package lacks $name/$entry" >&2; exit 1; }
done
unzip -l "dist/$name.zip"
echo "Package: $PWD/dist/$name.zip"
