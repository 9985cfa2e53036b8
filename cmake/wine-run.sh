#!/bin/sh
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGS...]
#
# The cross-build's emulator (cmake/mingw-w64-x86_64.cmake): ctest and
# gtest_discover_tests start every test program through it. PREFIX is the
# build tree's own Wine prefix, never the user's ~/.wine. It is made on first
# use, once and quietly; a lock keeps tests that start together from making it
# twice. Mono and Gecko are left out: nothing here needs .NET or a web view.
# Wine's browser launcher is disabled, so no test ever opens a real browser
# (an address handed to the shell opens nothing), and so is its menu builder,
# so no shortcut a program makes reaches the Linux desktop.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winebrowser.exe=d;winemenubuilder.exe=d}"
# Windows shown under Xvfb, which has no window manager: Wine draws their
# frames itself (Managed = N; otherwise it waits about 2 s on every window
# that closes), with the caption buttons' glyphs from Wine's own marlett.ttf,
# which Debian's Wine does not find by itself (package fonts-wine).
ready="$prefix/.daxie-ready-2"
if [ ! -f "$ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      # A prefix without the mark was left half made (a start that failed or
      # was stopped): wineboot takes it for made and would never finish it.
      rm -rf "$prefix"
      if ! wineboot --init >/dev/null 2>&1; then
        echo "wine-run: wineboot could not make the prefix $prefix" >&2
        exit 1
      fi
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
      if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
        cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
      fi
      wineserver --wait
      touch "$ready"
    fi
  ) 9>"$prefix.lock"
fi
# Wine starts helper processes (the desktop, services, the clipboard's owner,
# whatever the shell launched) that outlive the program and would inherit its
# output: ctest would then wait for them. So the program writes to files, and
# they are passed on once it has ended.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
run() {
  status=0
  wine "$@" >"$out" 2>"$err" </dev/null || status=$?
}
run "$@"
# A program that starts while the wineserver of the one before it is going
# away (the server quits as soon as its last program has) connects to the
# dying server and loses it before it runs: "wine client error:0: recvmsg:
# Connection reset by peer". That is Wine's race, not the program's fault, and
# it would fail gtest_discover_tests, which is not run again: the program is
# started once more, a second later, when that server has gone.
if [ "$status" -ne 0 ] && grep -q '^wine client error' "$err"; then
  sleep 1
  run "$@"
fi
cat "$out"
cat "$err" >&2
exit "$status"
