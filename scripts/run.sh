#!/usr/bin/env bash
# Sets up the machine, builds daxie and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset dev
cmake --build --preset dev --target daxie
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no desktop here (DISPLAY is not set). daxie is built; start it on a virtual screen with" >&2
  echo "  xvfb-run -a -s '-screen 0 1024x768x24' ./build/dev/app/daxie" >&2
  exit 2
fi
exec ./build/dev/app/daxie "$@"
