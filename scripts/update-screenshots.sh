#!/bin/bash
# Takes the user's guide pictures again from the real programs (the ctest
# test `screenshots`, on a virtual display; needs root for the small test
# volumes) and copies them into docs/screenshots/, where README.md shows them.
#   scripts/update-screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/install-deps.sh
if [ "$build" = build ]; then
    scripts/build.sh >/dev/null
else
    cmake --build "$build" --target screenshot_driver zeltra zeltrarg >/dev/null
fi
(cd "$build" && ctest -R '^screenshots$' --output-on-failure </dev/null)
mkdir -p docs/screenshots
cp "$build"/screenshots/*.png docs/screenshots/
ls -l docs/screenshots/
