#!/usr/bin/env bash
# The offline page's texts visible against a bare page's first paint with the
# same texts, in headless Chromium (bench/page_paint_bench.js).
#
#   bash bench/page_paint_bench.sh [PAGE [ROUNDS]]
#
# PAGE defaults to the wasm preset's build/wasm/web/index.html, the date
# window; build/wasm/web/rmb.html is the amount window's page (cmake
# --workflow --preset wasm, whose page tests install puppeteer-core into
# build/wasm/page-tests).
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(realpath "${1:-build/wasm/web/index.html}")
rounds=${2:-21}
modules=$PWD/build/wasm/page-tests/node_modules
[ -f "$page" ] || { echo "no page $page: run cmake --workflow --preset wasm first" >&2; exit 1; }
[ -d "$modules/puppeteer-core" ] || { echo "no puppeteer-core in $modules: run the wasm preset's tests first" >&2; exit 1; }
node bench/page_paint_bench.js "$page" "$modules" build/page-bench "$rounds"
