#!/bin/sh
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGS...]
#
# The cross-build's emulator (cmake/mingw-w64-x86_64.cmake): ctest and
# gtest_discover_tests start every test program through it. PREFIX is the
# build tree's own Wine prefix, never the user's ~/.wine. It is made on first
# use, once and quietly; a lock keeps tests that start together from making it
# twice. Mono and Gecko are left out: nothing here needs .NET or a web view.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$prefix/.daxie-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/.daxie-ready" ]; then
      wineboot --init >/dev/null 2>&1
      wineserver --wait
      touch "$prefix/.daxie-ready"
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
