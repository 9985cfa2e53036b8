#!/usr/bin/env bash
# Start-up and peak memory of daxie against a bare Qt window of the same size
# (and that window with one line of Chinese text), alternating runs on a fresh
# Xvfb, measured from outside by startup_probe.
#   bash bench/startup_bench.sh [runs, default 40]    (after building the dev preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/dev
runs=${1:-40}
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$runtime_dir
xvfb-run -a -s '-screen 0 1024x768x24' \
  "$build/bench/startup_probe" "$runs" "$(pwd)/$build/app/qt/daxie" "$(pwd)/$build/bench/text_window" "$(pwd)/$build/bench/bare_window"
