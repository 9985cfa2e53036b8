#!/usr/bin/env bash
# Start-up of daxie.exe under Wine against a bare Win32 window of the same size
# and style (bench/win32/bare_window_win32.cpp), and that window with one line
# of Chinese text: from the launch to the window
# mapped on the X server, alternating runs, one prefix, its wineserver kept
# running (warm) for all of them. Measured from outside by startup_probe.
#   bash bench/startup_win32_bench.sh [runs]
# after building the mingw preset (the programs) and the dev preset (the probe).
set -euo pipefail
if [ "${1:-}" = --inside ]; then  # under xvfb-run: a warm wineserver for all the runs
  shift
  wineserver -p >/dev/null 2>&1 </dev/null
  status=0
  "$@" || status=$?
  wineserver -k
  exit "$status"
fi
cd "$(dirname "$0")/.."
runs=${1:-20}
mingw=$(pwd)/build/mingw
probe=$(pwd)/build/dev/bench/startup_probe
[ -x "$probe" ] || { echo "bench: build the dev preset first (startup_probe)" >&2; exit 1; }
[ -f "$mingw/app/win32/daxie.exe" ] || { echo "bench: build the mingw preset first" >&2; exit 1; }
work=$mingw/bench-wine
mkdir -p "$work/home"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d;winemenubuilder.exe=d"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 DAXIE_PROBE_FRAMED=1
sh cmake/wine-run.sh "$WINEPREFIX" "$mingw/common/tests/clipboard_probe.exe" read >/dev/null  # the prefix
wineserver -w
printf '#!/bin/sh\nexec wine "%s"\n' "$mingw/app/win32/daxie.exe" >"$work/daxie"
printf '#!/bin/sh\nexec wine "%s" text\n' "$mingw/bench/win32/bare_window_win32.exe" >"$work/text"
printf '#!/bin/sh\nexec wine "%s"\n' "$mingw/bench/win32/bare_window_win32.exe" >"$work/bare"
chmod +x "$work/daxie" "$work/text" "$work/bare"
stat -c 'daxie.exe: %s bytes' "$mingw/app/win32/daxie.exe"
exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" --inside "$probe" "$runs" "$work/daxie" "$work/text" "$work/bare"
