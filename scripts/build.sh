#!/bin/bash
# Configures and builds both programs and the tests into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset mingw >/dev/null
cmake --build --preset mingw
