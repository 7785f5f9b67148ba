#!/usr/bin/env bash
# Installs what is missing, builds, and runs the desktop host program.
# Usage: ./run.sh [frames]   (default 600 frames: ten seconds of game time)
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZBR_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target zbr zbr_host
./build/release/tools/zbr_host "${1:-600}"
