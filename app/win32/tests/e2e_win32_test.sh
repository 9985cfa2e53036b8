#!/usr/bin/env bash
# End to end on a real X server: daxie.exe under Wine, driven from Linux as a
# user drives it. Each of the four 复制 buttons is clicked with xdotool, the
# "提示" box closed with Return, and the clipboard read from Linux with xclip
# while the program runs: it must hold exactly today's date and the start's
# time of day, spelled here a second time by an independent speller (awk).
# A date changed with the keyboard re-spells both date fields, a time change
# both time fields. While another Wine program holds the clipboard open, a
# copy shows the error box "Cannot open clipboard." and no success box, and
# the clipboard keeps what it held. A screenshot of the window is kept.
#
# e2e_win32_test.sh <daxie.exe> <clipboard_probe.exe> <wine-run.sh> <layout header> <work dir> <screenshot.png> [locale]
#
# The locale (default zh_CN.UTF-8, a Chinese-language Windows) is the prefix's
# and the program's: en_US.UTF-8 plays a Western Windows, code page 1252.
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool xclip import wine awk; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }
  done
  exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" --inside "$@"
fi
shift
daxie=$1 probe=$2 wine_run=$3 layout=$4 work=$5 shot=$6 locale=${7:-zh_CN.UTF-8}
. "$(dirname "$0")/e2e_win32_helpers.sh"

# --- the independent speller -------------------------------------------------
# date_styles Y M D -> "normal<TAB>bank"; time_styles H M S -> "one<TAB>two"
speller='
BEGIN { split("零 壹 贰 叁 肆 伍 陆 柒 捌 玖", D, " ") }
function d(n) { return D[n + 1] }
function upto99(n, short,   t, u) {
  if (n < 10) return d(n)
  t = int(n / 10); u = n % 10
  return ((t == 1 && short) ? "" : d(t)) "拾" (u ? d(u) : "")
}
function year(y,   r) {  # the years this test meets: 2000 to 2099, with 两
  if (y < 2000 || y > 2099) { print "year out of the speller range" > "/dev/stderr"; exit 2 }
  r = y - 2000
  return "两仟" (r == 0 ? "" : "零" upto99(r, 0))
}
function digits(y,   s, i) { s = ""; for (i = 1; i <= length(y); i++) s = s d(substr(y, i, 1) + 0); return s }
function part(n) { return n == 0 ? "零" : upto99(n, 1) }
function two(s,   from, to, i, out, c, j) {
  split("壹 贰 叁 肆 伍 陆 柒 捌 玖 拾 时", from, " "); split("一 二 三 四 五 六 七 八 九 十 点", to, " ")
  for (j = 1; j <= 11; j++) gsub(from[j], to[j], s)
  return s
}
mode == "date" {
  y = $1 + 0; m = $2 + 0; dd = $3 + 0
  normal = year(y) "年" upto99(m, 0) "月" upto99(dd, 0) "日"
  bank = digits($1) "年" ((m <= 2 || m == 10) ? "零" : "") upto99(m, 0) "月" \
         ((dd <= 10 || dd == 20 || dd == 30) ? "零" : "") upto99(dd, 0) "日"
  print normal "\t" bank
}
mode == "time" {
  one = part($1 + 0) "时" part($2 + 0) "分" part($3 + 0) "秒"
  print one "\t" two(one)
}'
date_styles() { echo "$1 $2 $3" | awk -v mode=date "$speller"; }
time_styles() { echo "$1 $2 $3" | awk -v mode=time "$speller"; }
# The speller against the worked examples, so a slip in it cannot pass unseen.
[ "$(date_styles 2012 10 28)" = $'两仟零壹拾贰年壹拾月贰拾捌日\t贰零壹贰年零壹拾月贰拾捌日' ] || fail "speller: dates"
[ "$(time_styles 12 30 45)" = $'拾贰时叁拾分肆拾伍秒\t十二点三十分四十五秒' ] || fail "speller: times"
[ "$(time_styles 9 0 10)" = $'玖时零分拾秒\t九点零分十秒' ] || fail "speller: zero and ten"

# --- start ------------------------------------------------------------------------
start_window "$daxie" '^楠舟日期大写转换器 V1\.0$'


# one_of TEXT CANDIDATES...: TEXT is one of them
one_of() { local t=$1; shift; for c in "$@"; do [ "$t" = "$c" ] && return 0; done; return 1; }

days=() times=()
for s in $(seq "$start" "$((shown + 1))"); do
  days+=("$(date_styles $(date -d "@$s" '+%Y %m %d'))")
  times+=("$(time_styles $(date -d "@$s" '+%-H %-M %-S'))")
done

got1=$(copy BtnCopy1); got2=$(copy BtnCopy2); got3=$(copy BtnCopy3); got4=$(copy BtnCopy4)
echo "e2e: copied '$got1' '$got2' '$got3' '$got4'"
one_of "$got1"$'\t'"$got2" "${days[@]}" || fail "the date fields hold '$got1' / '$got2', not today's date"
one_of "$got3"$'\t'"$got4" "${times[@]}" || fail "the time fields hold '$got3' / '$got4', not the start's time"

# --- the keyboard: the year up one, then the second -------------------------------
# After a box, the focus is back on its button: from BtnCopy4 (place 10) Tab
# goes round to the date picker (1), which shows its year selected; Up steps it.
for _ in $(seq 50); do xdotool windowfocus --sync "$window" 2>/dev/null && break; sleep 0.1; done
year_now=$(date -d "@$start" +%Y)
xdotool key --delay 60 Tab Up
new1=$(copy BtnCopy1); new2=$(copy BtnCopy2)
next=()
for s in $(seq "$start" "$((shown + 1))"); do
  next+=("$(date_styles $((year_now + 1)) $(date -d "@$s" '+%m %d'))")
done
one_of "$new1"$'\t'"$new2" "${next[@]}" || fail "after the year's Up the date fields hold '$new1' / '$new2'"

# From BtnCopy2 (8) six Tabs reach the time picker (4); Right three times is
# its second (the last part: Right stays on it).
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Right Right Right Up
new3=$(copy BtnCopy3); new4=$(copy BtnCopy4)
stepped=()
for s in $(seq "$start" "$((shown + 1))"); do
  read -r h m sec < <(date -d "@$s" '+%-H %-M %-S')
  stepped+=("$(time_styles "$h" "$m" $(( (sec + 1) % 60 )))")
done
one_of "$new3"$'\t'"$new4" "${stepped[@]}" || fail "after the second's Up the time fields hold '$new3' / '$new4'"
echo "e2e: after the keys '$new1' '$new2' '$new3' '$new4'"

# A date typed from the keyboard, as the key table types it: from BtnCopy4
# Tab goes round to the date picker, still on its year.
xdotool key --delay 60 Tab 2 0 1 2 slash 1 slash 5
typed1=$(copy BtnCopy1); typed2=$(copy BtnCopy2)
[ "$typed1"$'\t'"$typed2" = "$(date_styles 2012 01 05)" ] ||
  fail "after typing 2012/1/5 the date fields hold '$typed1' / '$typed2'"
echo "e2e: typed 2012/1/5: '$typed1' '$typed2'"

# --- a busy clipboard -------------------------------------------------------------
held=$(xclip -o -selection clipboard)
touch "$work/hold"
wine "$probe" holdwhile "Z:${work//\//\\}\\hold" >"$work/probe.out" 2>/dev/null &
holder=$!
for _ in $(seq 200); do grep -q held "$work/probe.out" 2>/dev/null && break; sleep 0.05; done
grep -q held "$work/probe.out" || fail "the probe could not take the clipboard"
click BtnCopy1
error=$(timeout 15 xdotool search --sync --onlyvisible --name '^桐岫大写转换器$' | head -n 1) || true
[ -n "$error" ] || fail "no error box while the clipboard is held; on the desktop: $(wine "$probe" boxes 2>/dev/null | tr '\n' ' ')"
boxes=$(wine "$probe" boxes 2>/dev/null)
echo "e2e: boxes on the desktop: $boxes"
grep -qE '^桐岫大写转换器(\|.*)?\|Cannot open clipboard\.(\|.*)?$' <<<"$boxes" ||
  fail "the error box does not say 'Cannot open clipboard.'"
if grep -q '^提示|' <<<"$boxes"; then fail "a success box while the clipboard is held"; fi
press_return "$error"
for _ in $(seq 100); do xdotool search --name '^桐岫大写转换器$' >/dev/null || break; sleep 0.05; done
if xdotool search --name '^桐岫大写转换器$' >/dev/null; then fail "the error box did not close on Return"; fi
if xdotool search --name '^提示$' >/dev/null; then fail "a success box after the error box"; fi
rm -f "$work/hold"
for _ in $(seq 100); do kill -0 "$holder" 2>/dev/null || break; sleep 0.05; done
[ "$(xclip -o -selection clipboard)" = "$held" ] || fail "the clipboard lost what it held"
echo "e2e: a held clipboard gave the error box and kept '$held'"
