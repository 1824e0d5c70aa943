#!/usr/bin/env bash
# Installs what is missing, builds Pennaro with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -- -j"$(nproc)"
cd build/dev
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
