#!/usr/bin/env bash
# End to end on a real X server: start daxie under Xvfb, click BtnCopy2 as a
# user would, close the success box with the keyboard, and read the X clipboard
# from another process (xclip). It must hold exactly the bank-style spelling of
# today's date. A screenshot of the window is kept for a person to look at.
#
# e2e_copy_test.sh <daxie> <daxie_today> <screenshot.png>
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  for tool in Xvfb xdotool xclip import; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }
  done
  exec bash "$(dirname "$0")/../../../cmake/with-xvfb.sh" '-screen 0 1024x768x24' bash "$0" --inside "$@"
fi
shift
daxie=$1 today=$2 shot=$3
export QT_QPA_PLATFORM=xcb

bank_today() { "$today" | sed -n 's/^银行格式：//p'; }
before=$(bank_today)

"$daxie" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --name '^楠舟日期大写转换器 V1\.0$' | head -n 1)
[ -n "$window" ] || { echo "e2e: the window never appeared" >&2; exit 1; }

# BtnCopy2 is at 315,174 (75 x 25) inside Panel2, which starts at the window's corner.
xdotool mousemove --window "$window" 352 186 click 1
box=$(timeout 10 xdotool search --sync --name '^提示$' | head -n 1)
[ -n "$box" ] || { echo "e2e: no success box after the click" >&2; exit 1; }
# The window with the success box over it, as the screen shows them.
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 100); do  # the box closes on Return
  xdotool search --name '^提示$' >/dev/null || break
  sleep 0.05
done
if xdotool search --name '^提示$' >/dev/null; then echo "e2e: the box did not close" >&2; exit 1; fi

copied=$(xclip -o -selection clipboard)
after=$(bank_today)
echo "e2e: clipboard holds '$copied'; today is '$before'"
if [ -z "$copied" ] || { [ "$copied" != "$before" ] && [ "$copied" != "$after" ]; }; then
  echo "e2e: the clipboard does not hold the bank-style date" >&2
  exit 1
fi
kill -0 "$pid"  # and the program is still running
