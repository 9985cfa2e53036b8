#!/bin/sh
# Runs a Windows program under Wine at another text size:
#   run_at_dpi.sh DPI PREFIX WINE-RUN PROGRAM [ARGS...]
# PREFIX is a Wine prefix of its own (made on first use by WINE-RUN, the
# build's cmake/wine-run.sh), whose desktop is set to DPI dots per inch
# (HKCU\Control Panel\Desktop LogPixels; 144 is Windows' 150 %).
set -eu
dpi=$1 prefix=$2 wine_run=$3
shift 3
sh "$wine_run" "$prefix" cmd /c exit 0 >/dev/null
WINEPREFIX="$prefix" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
WINEPREFIX="$prefix" wineserver -w
status=0
sh "$wine_run" "$prefix" "$@" || status=$?
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
exit "$status"
