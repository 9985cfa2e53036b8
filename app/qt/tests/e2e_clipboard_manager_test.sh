#!/usr/bin/env bash
# A copied text outlives the window where a clipboard manager runs. On X11 the
# program that copied holds the text; when its application object goes, Qt
# asks the owner of the CLIPBOARD_MANAGER selection to take the text over
# (SAVE_TARGETS) and waits for the answer. The manager here is Xfce's settings
# daemon, which keeps a text only when asked so: a text still there after the
# program was killed outright would mean the manager took it some other way,
# and the cases would prove nothing.
#
# Each case starts daxie under Xvfb, clicks BtnCopy2, ends the program one way
# and reads the clipboard from another process once daxie is gone. Without a
# manager the text goes with the program; either way the program ends at once
# and prints nothing.
#
# e2e_clipboard_manager_test.sh <daxie> <daxie_today> <x11_steps.py>
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  for tool in Xvfb dbus-run-session xfsettingsd xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }
  done
  exec bash "$(dirname "$0")/../../../cmake/with-xvfb.sh" '-screen 0 1024x768x24' dbus-run-session -- bash "$0" --inside "$@"
fi
shift
daxie=$1 today=$2 steps=$3
export QT_QPA_PLATFORM=xcb

# Debian's python3-xlib serves Debian's own Python, which a python3 first on
# the PATH may not be.
python=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import Xlib' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || { echo "e2e: python3-xlib is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
pid= manager=
cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The settings daemon writes its configuration, Qt its runtime files: into
# the test's own folder, not the home of whoever runs the tests.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "e2e clipboard manager, $case_name: $*" >&2; exit 1; }
bank_today() { "$today" | sed -n 's/^银行格式：//p'; }
clipboard() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# run_case <way> <status> <after>: daxie copies TxtDate2, is ended <way>
# (close: WM_DELETE_WINDOW, as the close button and Alt+F4 send it; term:
# SIGTERM; term-over-box: SIGTERM while the success box is still open; kill:
# SIGKILL), must end with <status>, and leaves the clipboard holding the text
# (kept) or nothing (gone).
run_case() {
  local way=$1 want_status=$2 want_after=$3
  local before window box copied start ended status after
  before=$(bank_today)
  "$daxie" 2>"$work/stderr" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --name '^楠舟日期大写转换器 V1\.0$' | head -n 1)
  [ -n "$window" ] || fail "the window never appeared"
  # BtnCopy2 is at 315,174 (75 x 25) inside Panel2, which starts at the window's corner.
  xdotool mousemove --window "$window" 352 186 click 1
  box=$(timeout 10 xdotool search --sync --name '^提示$' | head -n 1)
  [ -n "$box" ] || fail "no success box after the click"
  if [ "$way" != term-over-box ]; then
    xdotool windowfocus --sync "$box" key Return
    for _ in $(seq 100); do
      xdotool search --name '^提示$' >/dev/null || break
      sleep 0.05
    done
  fi
  copied=$(clipboard)
  [ -n "$copied" ] && { [ "$copied" = "$before" ] || [ "$copied" = "$(bank_today)" ]; } ||
    fail "while daxie runs the clipboard holds '$copied', not the bank-style date '$before'"

  start=$(now_ms)
  case $way in
    close) "$python" "$steps" close "$window" ;;
    term | term-over-box) kill -TERM "$pid" ;;
    kill) kill -KILL "$pid" ;;
  esac
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.025
  done
  kill -0 "$pid" 2>/dev/null && fail "daxie still runs 5 s after it was asked to end"
  ended=$(($(now_ms) - start))
  status=0
  wait "$pid" || status=$?
  pid=
  after=$(clipboard)
  echo "e2e: $case_name: ended with status $status after $ended ms; the clipboard holds '$after'"

  [ "$status" = "$want_status" ] || fail "exit status $status, not $want_status"
  # Qt gives a silent manager 5 s; an answered handover, or none, takes a
  # blink. Well under 5 s means Qt did not wait in vain.
  [ "$ended" -lt 3000 ] || fail "daxie took $ended ms to end"
  [ ! -s "$work/stderr" ] || fail "daxie printed: $(cat "$work/stderr")"
  case $want_after in
    kept) [ "$after" = "$copied" ] || fail "after daxie ended the clipboard holds '$after', not '$copied'" ;;
    gone) [ -z "$after" ] || fail "after daxie ended the clipboard still holds '$after'" ;;
  esac
}

# manager      way            status  the clipboard afterwards
cases='
none           close          0       gone
none           term           143     gone
xfsettingsd    close          0       kept
xfsettingsd    term           143     kept
xfsettingsd    term-over-box  143     kept
xfsettingsd    kill           137     gone
'
while read -r with way status after; do
  [ -n "$with" ] || continue
  case_name="$way with manager $with"
  if [ "$with" = xfsettingsd ] && [ -z "$manager" ]; then
    xfsettingsd --disable-wm-check >"$work/manager.log" 2>&1 &
    manager=$!
    "$python" "$steps" owner CLIPBOARD_MANAGER 20 ||
      fail "xfsettingsd took no CLIPBOARD_MANAGER: $(cat "$work/manager.log")"
  fi
  run_case "$way" "$status" "$after"
done <<<"$cases"
echo "e2e: every case passed"
