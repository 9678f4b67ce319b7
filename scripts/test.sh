#!/bin/bash
# Installs the prerequisites, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --preset mingw "$@" </dev/null
tests/host/run.sh
