#!/usr/bin/env bash
# Sets up the machine with what the window needs (no test tools), builds daxie
# and starts its window. The build is the release preset's: no tests, no
# benchmarks, so neither GoogleTest nor Google Benchmark is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh run
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset release
cmake --build --preset release --target daxie
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no desktop here (DISPLAY is not set). daxie is built; start it on a virtual screen with" >&2
  echo "  xvfb-run -a -s '-screen 0 1024x768x24' ./build/release/app/qt/daxie" >&2
  echo "(xvfb-run is in Debian's package xvfb)" >&2
  exit 2
fi
exec ./build/release/app/qt/daxie "$@"
