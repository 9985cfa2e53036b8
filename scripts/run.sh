#!/usr/bin/env bash
# Sets up the machine, builds daxie and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset dev
cmake --build --preset dev --target daxie_today
exec ./build/dev/examples/daxie_today "$@"
