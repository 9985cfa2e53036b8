#!/usr/bin/env bash
# Sets up the machine, builds daxie with its tests and runs them all: the
# native build, then the Windows build cross-compiled with mingw-w64, whose
# tests run under Wine in an X server of their own (docs/windows.md), the
# native build again under the sanitizers, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh test
# Every C++ source as clang-format 14 writes it (.clang-format).
bash scripts/check-format.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)"

# The converter in WebAssembly: the npm package and the page that runs
# offline, built with emscripten and tested with node's test runner and
# headless Chromium (web/); then the Python package, installed with pip
# with no network and tested with pytest (python/).
cmake --workflow --preset wasm
bash scripts/test-python.sh

cmake --preset mingw
cmake --build --preset mingw
# The Wine prefix is build/mingw/wine (cmake/wine-run.sh). It is made first,
# and one wineserver is held for the whole run (-p: it stays when no program
# is left), so no test program, nor gtest_discover_tests' listing of one,
# starts while a server is quitting; the server is stopped before the X server
# goes, whatever the tests did. A test that fails is run once more, since Wine
# itself has been seen to fail a program's start once; a fault in our code
# fails both times. The run also makes the Windows installer and zip and
# installs, starts and uninstalls the installer in a prefix and X server of
# its own (packaging/windows/tests/, about 30 s).
xvfb-run --auto-servernum sh -c '
  prefix="$PWD/build/mingw/wine"
  sh cmake/wine-run.sh "$prefix" cmd /c exit 0 >/dev/null
  WINEPREFIX="$prefix" wineserver -p </dev/null >/dev/null 2>&1
  ctest --preset mingw --parallel "$(nproc)" --repeat until-pass:2; status=$?
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null; exit $status'

# The Debian package, end to end: a release build and its .deb, installed with
# apt, started under Xvfb, a field copied, the package removed (about 30 s on
# a fresh tree, packaging/tests/deb_test.sh). DAXIE_SKIP_DEB_TEST=1 leaves it
# out where no package may be installed.
if [ "${DAXIE_SKIP_DEB_TEST:-0}" != 1 ]; then
  bash packaging/tests/deb_test.sh
fi

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (the
# exhaustive samples, which add no new paths, stay in the dev run).
cmake --preset asan
cmake --build --preset asan
ctest --preset asan --parallel "$(nproc)"

# Each fuzz target for a short, bounded time (libFuzzer, clang).
cmake --preset fuzz
cmake --build --preset fuzz
bash scripts/fuzz.sh "${DAXIE_FUZZ_SECONDS:-25}"
