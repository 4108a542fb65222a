#!/usr/bin/env bash
# Sets up, builds and launches the game. Extra arguments go to the game (e.g. --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target coin-carnival
exec ./build/release/app/coin-carnival "$@"
