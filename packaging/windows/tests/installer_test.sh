#!/usr/bin/env bash
# The Windows installer, end to end under Wine, as a user meets it:
#
#   installer_test.sh INSTALLER ZIP WORK_DIR PROBE
#
# 1. started without options, the installer shows its Chinese pages;
# 2. a silent install (/S) puts the program into Program Files, its shortcut
#    (whose description holds the name on the window) into the Start menu and
#    its entry into Apps & Features, and starts nothing;
# 3. the program started from that shortcut shows its window; while it runs,
#    the installer asks in Chinese to close it (retry / cancel), a silent
#    install fails with status 2 and a silent uninstall leaves everything in
#    place, the running program too; the box names the program as its window
#    does, and is left as a screenshot in WORK_DIR/installer-box.png;
# 4. once it is closed, a silent uninstall takes the program, the shortcut
#    and the entry away;
# 5. an install through the pages, Enter on each, ends on the finish page
#    whose ticked box starts the program.
#
# PROBE is clipboard_probe.exe, which reads the message boxes on the desktop.
#
# It runs in a Wine prefix, a HOME and an X server (xvfb-run -a) of its own,
# made afresh in WORK_DIR, so nothing reaches the user's ~/.wine, home folder
# or desktop, and the window found by its caption can only be this one.
# Wine's menu builder is off, so the shortcut never becomes a Linux menu
# entry. What is checked is what the installer left in the prefix (files,
# registry), never the exit status of `wine`, which only says that Wine
# started a program.
set -euo pipefail

fail() { echo "installer_test: $*" >&2; exit 1; }

[ $# -eq 4 ] || fail "usage: installer_test.sh INSTALLER ZIP WORK_DIR PROBE"
installer=$(realpath "$1")
zip=$(realpath "$2")
work=$3
probe=$(realpath "$4")
[ -f "$installer" ] || fail "no installer $installer"
[ -f "$zip" ] || fail "no zip $zip"

# Wine takes the X window names and file names from the Linux locale, and
# its code page (936) and language (the installer's pages) from the locale's
# name: the Chinese UTF-8 locale must exist (scripts/setup-debian.sh makes it).
locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8' ||
  fail "the locale zh_CN.UTF-8 is missing: run scripts/setup-debian.sh"
for tool in wine wineserver xvfb-run xdotool unzip iconv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup-debian.sh"
done

# A display of our own: start again under xvfb-run.
if [ -z "${DAXIE_INSTALLER_TEST_X:-}" ]; then
  DAXIE_INSTALLER_TEST_X=1 exec xvfb-run -a "$0" "$@"
fi

rm -rf "$work"
mkdir -p "$work/home"
work=$(realpath "$work")
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winebrowser.exe=d"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
# The prefix takes some 700 MB: it is kept only when the test fails, to be
# looked into.
finish() {
  local status=$?
  wineserver -k 2>/dev/null || true
  if [ "$status" -eq 0 ]; then
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  else
    echo "installer_test: the Wine prefix is kept in $WINEPREFIX" >&2
  fi
}
trap finish EXIT

wineboot --init >/dev/null 2>&1 || true
wineserver -w
# Without a window manager Wine waits on every window that closes unless it
# draws the frames itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
wineserver -w

drive_c=$WINEPREFIX/drive_c
program_dir="$drive_c/Program Files/daxie"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/桐岫大写转换器.lnk"
rmb_shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/楠舟人民币大写转换器.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\daxie'
caption='楠舟日期大写转换器 V1.0'
window_name=${caption% *}  # the program as its window names it

# wait_for_window NAME: the id of the visible X window of that exact name,
# within 30 s.
wait_for_window() {
  local name=$1 ids i
  for ((i = 0; i < 150; i++)); do
    ids=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null || true)
    if [ -n "$ids" ]; then
      head -n 1 <<<"$ids"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# The entry's values, as reg.exe prints them: "    Name    REG_SZ    Value",
# in the console's code page (936 here).
# Nothing when the key does not exist (reg.exe then fails with a message).
reg_values() {
  local out
  out=$(wine reg query "$uninstall_key" 2>/dev/null) || return 0
  iconv -f GBK -t UTF-8 <<<"$out" | tr -d '\r'
}
reg_value() { sed -n "s/^ *$1 \+REG_[A-Z_]\+ \+//p" <<<"$entries"; }

# 1. Without /S the installer opens on its welcome page, in Chinese: the
# caption is "<name> 安装". It is stopped there, before it installs anything.
wine "$installer" >/dev/null 2>&1 &
wait_for_window '桐岫大写转换器 安装' >/dev/null ||
  fail "the installer showed no window named '桐岫大写转换器 安装' (Chinese pages)"
wineserver -k
wineserver -w
[ ! -e "$program_dir" ] || fail "the installer's welcome page already installed files"
echo "installer_test: the installer's pages are Chinese"

# 2. The silent install, into the default folder. The installer is a 64-bit
# program, so that is the 64-bit Program Files, not "Program Files (x86)".
wine "$installer" /S >/dev/null 2>&1 || true
wineserver -w

[ -d "$program_dir" ] || fail "nothing installed in C:\\Program Files\\daxie: $(ls "$drive_c"/Program*/ 2>&1 | tr '\n' ' ')"
installed=$(cd "$program_dir" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$installed" = "Uninstall.exe daxie-rmb.exe daxie.exe " ] ||
  fail "the program folder should hold daxie.exe, daxie-rmb.exe and Uninstall.exe, holds: $installed"
# The installer and the zip carry the same programs.
for exe in daxie.exe daxie-rmb.exe; do
  unzip -p "$zip" "$exe" | cmp -s - "$program_dir/$exe" || fail "the installed $exe differs from the zip's"
done
# The amount window's own shortcut.
[ -f "$rmb_shortcut" ] || fail "no Start-menu shortcut $rmb_shortcut"
rmb_link_texts=$(strings -a "$rmb_shortcut"; strings -a -el "$rmb_shortcut")
grep -qF 'C:\Program Files\daxie\daxie-rmb.exe' <<<"$rmb_link_texts" ||
  fail "the amount window's shortcut does not point at C:\Program Files\daxie\daxie-rmb.exe"

[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
# A shell link holds its target's path in the ANSI code page and in UTF-16.
link_texts=$(strings -a "$shortcut"; strings -a -el "$shortcut")
grep -qF 'C:\Program Files\daxie\daxie.exe' <<<"$link_texts" ||
  fail "the shortcut does not point at C:\Program Files\daxie\daxie.exe"
# Start's search reads the shortcut's description (UTF-16 in the link) too:
# it holds the name on the window. The text may start at an odd offset.
# (iconv -c drops what does not decode and then fails: that is expected.)
description=$( (iconv -f UTF-16LE -t UTF-8 -c "$shortcut" || true; tail -c +2 "$shortcut" | iconv -f UTF-16LE -t UTF-8 -c || true) 2>/dev/null | tr -d '\0')
for word in 楠舟日期大写转换器 日期 大写 支票 银行; do
  grep -aqF "$word" <<<"$description" || fail "the shortcut's description lacks '$word'"
done
desktop_files=$(find "$HOME" -name '*.desktop' | tr '\n' ' ')
[ -z "$desktop_files" ] || fail "shortcuts reached the Linux menu: $desktop_files"

entries=$(reg_values)
[ -n "$entries" ] || fail "no Apps & Features entry $uninstall_key"
check_value() {  # check_value NAME EXPECTED
  local got
  got=$(reg_value "$1")
  [ "$got" = "$2" ] || fail "Apps & Features entry: $1 is '$got', expected '$2'"
}
check_value DisplayName '桐岫大写转换器'
check_value DisplayVersion "${DAXIE_VERSION:?}"
check_value Publisher 'The daxie developers'
check_value DisplayIcon 'C:\Program Files\daxie\daxie.exe,0'
check_value InstallLocation 'C:\Program Files\daxie'
check_value UninstallString '"C:\Program Files\daxie\Uninstall.exe"'
check_value QuietUninstallString '"C:\Program Files\daxie\Uninstall.exe" /S'
check_value NoModify 0x1
check_value NoRepair 0x1
# The size in KiB: at least the program's.
size=$(reg_value EstimatedSize)
[[ $size =~ ^0x[0-9a-f]+$ ]] || fail "EstimatedSize is '$size', expected a DWORD"
program_kib=$(($(stat -c %s "$program_dir/daxie.exe") / 1024))
((size >= program_kib)) || fail "EstimatedSize $((size)) KiB is less than daxie.exe ($program_kib KiB)"
# A silent install starts nothing, not even the program.
sleep 2
xdotool search --name "^${caption}\$" >/dev/null 2>&1 && fail "the silent install started the program"
echo "installer_test: installed, with its shortcut and its Apps & Features entry"

# 3. The program, started through its shortcut as from the Start menu,
# shows its window; it is closed as the user would close it.
wine start /unix "$shortcut" >/dev/null 2>&1 || true
window=$(wait_for_window "$caption") || fail "the installed program showed no window '$caption'"
echo "installer_test: the installed program showed its window $window"

# While it runs. What is compared: the installed files byte for byte, the
# shortcut, the Apps & Features entry.
snapshot() {
  (cd "$program_dir" && sha256sum daxie.exe Uninstall.exe) 2>&1
  [ -f "$shortcut" ] && echo "shortcut"
  reg_values
}
# The Wine processes of this prefix, one command line a line.
prefix_processes() {
  local p
  for p in $(pgrep -f '\.exe' || true); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
    tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null && echo
  done
}
still_running() { xdotool search --onlyvisible --name "^${caption}\$" >/dev/null 2>&1 || fail "the program is no longer running ($1)"; }
before=$(snapshot)

# The installer, not silent: a box in Chinese asks to close the program;
# Cancel (Escape) ends the installer with status 2, nothing changed.
status=0
wine "$installer" >/dev/null 2>&1 &
installer_pid=$!
box=
for ((i = 0; i < 150; i++)); do
  box=$(wine "$probe" boxes 2>/dev/null | tr -d '\r' | grep -F '正在运行' || true)
  [ -n "$box" ] && break
  sleep 0.2
done
[ -n "$box" ] || fail "the installer showed no box about the running program"
grep -qF '重试' <<<"$box" && grep -qF '取消' <<<"$box" || fail "the box offers no retry and cancel: $box"
grep -qF "${window_name}正在运行" <<<"$box" || fail "the box does not name the program as its window does ($window_name): $box"
import -window root "$work/installer-box.png" 2>/dev/null || echo "installer_test: no screenshot of the box (import)" >&2
echo "installer_test: the installer asks: $box"
box_window=$(xdotool search --onlyvisible --name '安装$' | tail -n 1)
xdotool windowfocus --sync "$box_window" key Escape 2>/dev/null || xdotool key Escape
wait "$installer_pid" || status=$?
[ "$status" = 2 ] || fail "the installer cancelled at the box ended with status $status, not 2"
[ "$(snapshot)" = "$before" ] || fail "the installer cancelled at the box changed the installation"

# Silent: status 2, nothing changed.
status=0
wine "$installer" /S >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a silent install over the running program ended with status $status, not 2"
[ "$(snapshot)" = "$before" ] || fail "a silent install over the running program changed the installation"
still_running "after the silent install"

# The silent uninstall hands its work to a copy of itself in %TEMP% (so its
# own status says nothing); once that copy has ended, everything is still
# there.
wine "C:\\Program Files\\daxie\\Uninstall.exe" /S >/dev/null 2>&1 || true
for ((i = 0; i < 150; i++)); do
  prefix_processes | grep -qiE 'nsu|Un_[A-Z]|Au_|Uninstall' || break
  sleep 0.2
done
prefix_processes | grep -qiE 'nsu|Un_[A-Z]|Au_|Uninstall' && fail "the uninstaller did not end: $(prefix_processes)"
[ "$(snapshot)" = "$before" ] || fail "a silent uninstall while the program runs changed the installation: $(snapshot)"
still_running "after the silent uninstall"
echo "installer_test: while the program runs, installer and uninstaller change nothing"

wine taskkill /im daxie.exe >/dev/null 2>&1 || true
for ((i = 0; i < 100; i++)); do
  xdotool search --name "^${caption}\$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --name "^${caption}\$" >/dev/null 2>&1 && fail "the program's window did not close"
wineserver -w

# 4. The silent uninstall. The uninstaller copies itself to %TEMP% and works
# from there: wait for the prefix's last process.
wine "C:\\Program Files\\daxie\\Uninstall.exe" /S >/dev/null 2>&1 || true
wineserver -w
[ ! -e "$program_dir" ] || fail "the uninstall left C:\\Program Files\\daxie: $(ls -A "$program_dir" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu shortcut"
[ ! -e "$rmb_shortcut" ] || fail "the uninstall left the amount window's Start-menu shortcut"
[ -z "$(reg_values)" ] || fail "the uninstall left the Apps & Features entry"
wineserver -w
grep -qiF 'Uninstall\\daxie]' "$WINEPREFIX/system.reg" && fail "system.reg still holds the uninstall key"
echo "installer_test: uninstalled, nothing left behind"

# 5. Through the pages, as a user installs, with the buttons' keys: Alt+N
# (下一步), Alt+I (安装), Alt+F (完成), each taken only by its own page (the
# caption gains a space after the first page). The finish page's box to
# start the program is ticked, so 完成 starts it.
wine "$installer" >/dev/null 2>&1 &
installer_pid=$!
started=
for ((i = 0; i < 120; i++)); do
  if xdotool search --onlyvisible --name "^${caption}\$" >/dev/null 2>&1; then
    started=1
    break
  fi
  page=$(xdotool search --onlyvisible --name '^桐岫大写转换器 安装 ?$' 2>/dev/null | head -n 1 || true)
  [ -n "$page" ] && { xdotool windowfocus --sync "$page" key alt+n alt+i alt+f 2>/dev/null || true; }
  sleep 0.5
done
[ -n "$started" ] || fail "the finish page did not start the program"
wait "$installer_pid" || true
[ -f "$program_dir/daxie.exe" ] || fail "the install through the pages installed no program"
wine taskkill /im daxie.exe >/dev/null 2>&1 || true
wineserver -k  # the program, and the shell that started it
wineserver -w
wine "C:\\Program Files\\daxie\\Uninstall.exe" /S >/dev/null 2>&1 || true
wineserver -w
echo "installer_test: the finish page started the program"
