#!/usr/bin/env bash
# Installs what is missing, builds Pennaro and starts it. Extra arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pennaro -- -j"$(nproc)"
exec ./build/release/src/app/pennaro "$@"
