#!/usr/bin/env bash
# The npm package cndigits per call against nzh, in the same node process
# (bench/npm_call_bench.js): amounts and whole numbers, nanoseconds per call
# and the ratio.
#
#   bash bench/npm_call_bench.sh [PACKAGE]
#
# PACKAGE defaults to the wasm preset's build/wasm/npm (cmake --workflow
# --preset wasm). nzh is a benchmark reference only, never a dependency of
# daxie: it is installed here, with npm, into a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
package=${1:-build/wasm/npm}
scratch=${TMPDIR:-/tmp}/daxie-npm-bench
nzh_version=1.0.14
[ -f "$package/index.js" ] || { echo "no package in $package: run cmake --workflow --preset wasm first" >&2; exit 1; }
if [ ! -f "$scratch/node_modules/nzh/package.json" ]; then
  mkdir -p "$scratch"
  npm install --prefix "$scratch" --no-audit --no-fund --silent "nzh@$nzh_version" >/dev/null
fi
node bench/npm_call_bench.js "$package" "$scratch"
