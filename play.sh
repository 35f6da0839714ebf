#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKAMAR_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/kamar "$@"
