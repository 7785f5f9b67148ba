#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# Extra CMake options can be passed in ZBR_CMAKE_ARGS (CI turns sanitizers on).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build_dir="${ZBR_BUILD_DIR:-build/test}"
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug ${ZBR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
