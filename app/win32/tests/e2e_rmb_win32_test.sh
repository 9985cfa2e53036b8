#!/usr/bin/env bash
# End to end on a real X server: daxie-rmb.exe under Wine, driven from Linux
# as a user drives it. Figures are typed into TxtFigure with real X keys, each
# 复制 is clicked and its "提示" box closed with Return, and the clipboard is
# read from Linux with xclip: it must hold the amount's worked texts. The
# guarded text is pasted back (Ctrl+V) into TxtRead, whose answer, copied out
# of TxtReadValue with the keyboard, must say the two agree. A figure that
# does not read leaves nothing to copy: the copy after it is empty, never the
# text of the figures before. A screenshot of the window is kept.
#
# e2e_rmb_win32_test.sh <daxie-rmb.exe> <clipboard_probe.exe> <wine-run.sh> <layout header> <work dir> <screenshot.png> [locale]
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool xclip import wine awk; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }
  done
  exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" --inside "$@"
fi
shift
rmb=$1 probe=$2 wine_run=$3 layout=$4 work=$5 shot=$6 locale=${7:-zh_CN.UTF-8}
. "$(dirname "$0")/e2e_win32_helpers.sh"

start_window "$rmb" '^楠舟人民币大写转换器 V1\.0$'
# The figures have the keyboard at open: the keys go to TxtFigure.
for _ in $(seq 50); do xdotool windowfocus --sync "$window" 2>/dev/null && break; sleep 0.1; done
xdotool key --delay 80 1 0 7 0 0 0 period 5
plain=$(copy BtnCopy1); guarded=$(copy BtnCopy2)
echo "e2e: 107000.5 copied '$plain' '$guarded'"
[ "$plain" = 壹拾万柒仟元零伍角整 ] || fail "BtnCopy1 copied '$plain' for 107000.5"
[ "$guarded" = 壹拾万零柒仟元零伍角整 ] || fail "BtnCopy2 copied '$guarded' for 107000.5"

# The guarded text pasted back into the read-back field, and the answer read
# out of TxtReadValue as a user copies it: Home, Shift+End, Ctrl+C.
click TxtRead
xdotool key --delay 80 ctrl+v
click TxtReadValue
xdotool key --delay 80 Home shift+End ctrl+c
sleep 0.3
answer=$(xclip -o -selection clipboard)
echo "e2e: read back '$answer'"
[ "$answer" = "107000.50，与小写金额相符" ] || fail "TxtReadValue says '$answer' for the pasted guarded text"

# A figure that stops reading: nothing of the figures before is left to copy.
click TxtFigure
xdotool key --delay 80 End x
stale=$(copy BtnCopy1)
[ -z "$stale" ] || fail "after 107000.5x BtnCopy1 copied '$stale', the text of the figures before"
click TxtFigure
xdotool key --delay 80 End BackSpace BackSpace BackSpace
again=$(copy BtnCopy1)
[ "$again" = 壹拾万柒仟元整 ] || fail "after 107000 BtnCopy1 copied '$again'"
echo "e2e: daxie-rmb typed, copied, pasted back and refused 107000.5x"
