#!/usr/bin/env bash
# Sets up the machine, builds daxie with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)"
