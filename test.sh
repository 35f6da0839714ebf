#!/usr/bin/env bash
# Installs what is missing, builds the game with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh --tests
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAMAR_TESTS=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
cd build-tests
ctest --output-on-failure -j"$(nproc)" "$@"
