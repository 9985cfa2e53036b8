#!/usr/bin/env bash
# End to end on a real X server: daxie-rmb under Xvfb, figures typed with real
# X keys (xdotool) into the field that has the keyboard at open, each 复制
# clicked and its box closed with Return, the X clipboard read by another
# process (xclip); the guarded text pasted back (Ctrl+V) into the read-back
# field, whose answer is copied out with the keyboard. A figure that stops
# reading leaves nothing to copy. A screenshot of the window is kept.
#
# e2e_rmb_test.sh <daxie-rmb> <layout header> <screenshot.png>
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  for tool in Xvfb xdotool xclip import; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }
  done
  exec bash "$(dirname "$0")/../../../cmake/with-xvfb.sh" '-screen 0 1024x768x24' bash "$0" --inside "$@"
fi
shift
rmb=$1 layout=$2 shot=$3
export QT_QPA_PLATFORM=xcb
fail() { echo "e2e: $*" >&2; exit 1; }

"$rmb" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^楠舟人民币大写转换器 V1\.0$' | head -n 1) || true
[ -n "$window" ] || fail "the window never appeared"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# click <control>: the middle of a control of Panel2 (at the window's corner), from the layout table.
click() {
  local x y
  read -r x y < <(sed -n "s/^ *{\"$1\", *[^{]*{\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)}.*/\1 \2 \3 \4/p" "$layout" |
    awk '{ print int($1 + $3 / 2), int($2 + $4 / 2) }') || true
  [ -n "${x:-}" ] || fail "no control $1 in the layout"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}
# copy <button>: clicks it, closes the box with Return, prints the clipboard.
copy() {
  click "$1"
  local box
  box=$(timeout 10 xdotool search --sync --onlyvisible --name '^提示$' | head -n 1) || true
  [ -n "$box" ] || fail "no success box after $1"
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 100); do xdotool search --onlyvisible --name '^提示$' >/dev/null || break; sleep 0.05; done
  xclip -o -selection clipboard 2>/dev/null || true
}

xdotool key --delay 60 1 0 7 0 0 0 period 5
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
plain=$(copy BtnCopy1); guarded=$(copy BtnCopy2)
echo "e2e: 107000.5 copied '$plain' '$guarded'"
[ "$plain" = 壹拾万柒仟元零伍角整 ] || fail "BtnCopy1 copied '$plain' for 107000.5"
[ "$guarded" = 壹拾万零柒仟元零伍角整 ] || fail "BtnCopy2 copied '$guarded' for 107000.5"

click TxtRead
xdotool key --delay 60 ctrl+v
click TxtReadValue
xdotool key --delay 60 ctrl+a ctrl+c
sleep 0.3
answer=$(xclip -o -selection clipboard)
echo "e2e: read back '$answer'"
[ "$answer" = "107000.50，与小写金额相符" ] || fail "TxtReadValue says '$answer' for the pasted guarded text"

click TxtFigure
xdotool key --delay 60 End x
stale=$(copy BtnCopy1)
[ -z "$stale" ] || fail "after 107000.5x BtnCopy1 copied '$stale', the text of the figures before"
echo "e2e: daxie-rmb typed, copied, pasted back and refused 107000.5x"
