#!/usr/bin/env bash
# Start-up and peak memory of daxie against a bare Qt window of the same size
# (and that window with one line of Chinese text), alternating runs on a fresh
# Xvfb, measured from outside by startup_probe.
#   bash bench/startup_bench.sh [runs]    (after building the dev preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/dev
runs=${1:-30}
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
exec xvfb-run -a -s '-screen 0 1024x768x24' \
  "$build/bench/startup_probe" "$runs" "$(pwd)/$build/app/daxie" "$(pwd)/$build/bench/text_window" "$(pwd)/$build/bench/bare_window"
