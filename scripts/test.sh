#!/usr/bin/env bash
# Sets up the machine, builds daxie with its tests and runs them all: the
# native build, then the Windows build cross-compiled with mingw-w64, whose
# tests run under Wine in an X server of their own (docs/windows.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)"

cmake --preset mingw
cmake --build --preset mingw
# The Wine prefix is build/mingw/wine (cmake/wine-run.sh); its wineserver is
# stopped before the X server goes, whatever the tests did.
xvfb-run --auto-servernum sh -c \
  'ctest --preset mingw --parallel "$(nproc)"; status=$?; WINEPREFIX="$PWD/build/mingw/wine" wineserver -k 2>/dev/null; exit $status'
