#!/usr/bin/env bash
# The npm package cndigits against n2words and nzh, in the same node process
# (bench/npm_call_bench.js): per call and per value of a batch call, with the
# median ratios of interleaved rounds.
#
#   bash bench/npm_call_bench.sh [PACKAGE [ROUNDS]]
#
# PACKAGE defaults to the wasm preset's build/wasm/npm (cmake --workflow
# --preset wasm). n2words and nzh are benchmark references only, never
# dependencies of daxie: they are installed here, with npm, into the build
# folder (build/npm-peers).
set -euo pipefail
cd "$(dirname "$0")/.."
package=${1:-build/wasm/npm}
rounds=${2:-7}
peers=build/npm-peers
n2words_version=4.0.0
nzh_version=1.0.14
[ -f "$package/index.js" ] || { echo "no package in $package: run cmake --workflow --preset wasm first" >&2; exit 1; }
if [ ! -f "$peers/node_modules/n2words/package.json" ] || [ ! -f "$peers/node_modules/nzh/package.json" ]; then
  mkdir -p "$peers"
  npm install --prefix "$peers" --no-audit --no-fund --silent "n2words@$n2words_version" "nzh@$nzh_version" >/dev/null
fi
node bench/npm_call_bench.js "$package" "$peers" "$rounds"
