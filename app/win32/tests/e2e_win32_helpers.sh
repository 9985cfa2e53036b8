# What the Win32 end-to-end tests share, sourced after their arguments are
# read ($wine_run, $probe, $layout, $work, $locale): a Wine prefix and a HOME
# of the test's own in the locale given, the controls' places from the layout
# table, the window started and found, clicks, Return on a box, and a copy
# button's text read from the clipboard with xclip.

# A prefix and a HOME of the test's own, in the locale given (code page 936
# for zh_CN, 1252 for en_US); Wine links the prefix's Desktop and Documents to
# $HOME.
mkdir -p "$work/home"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d;winemenubuilder.exe=d"
export LANG=$locale LC_ALL=$locale
sh "$wine_run" "$WINEPREFIX" "$probe" read >/dev/null  # makes the prefix on first use
cleanup() { wineserver -k 2>/dev/null || true; rm -f "$work/hold"; }
trap cleanup EXIT

fail() { echo "e2e: $*" >&2; exit 1; }

# --- the layout: where the controls are ----------------------------------------
# centre X Y of a control of Panel2 (at the client's corner), from the layout table.
centre() {
  sed -n "s/^ *{\"$1\", *[^{]*{\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)}.*/\1 \2 \3 \4/p" "$layout" |
    awk '{ print int($1 + $3 / 2), int($2 + $4 / 2) }'
}

# start_window <program.exe> <title regex>: starts it, finds its window
# (window, border, top: where its client area is) and screenshots it to $shot.
start_window() {
  start=$(date +%s)
  wine "$1" >/dev/null 2>&1 &
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "$2" | head -n 1) || true
  [ -n "$window" ] || fail "the window never appeared"
  shown=$(date +%s)
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Wine draws the frame itself (no window manager): the client area is the
  # window less its border on three sides and the caption on top.
  border=$(( (WIDTH - 600) / 2 ))
  top=$(( HEIGHT - 397 - border ))
  [ "$border" -ge 0 ] && [ "$top" -ge 0 ] || fail "the window is ${WIDTH}x${HEIGHT}, smaller than its 600x397 client area"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
}

click() {  # click <control>
  local cx= cy=
  read -r cx cy < <(centre "$1") || true
  [ -n "$cx" ] || fail "no control $1 in the layout"
  xdotool mousemove --window "$window" $((border + cx)) $((top + cy)) click 1
}

# press_return <window>: the keyboard focus to it, then Return. A window just
# mapped may not take the focus yet (BadMatch): try again a moment later.
press_return() {
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$1" 2>/dev/null && { xdotool key Return; return 0; }
    sleep 0.1
  done
  fail "window $1 never took the keyboard focus"
}

# copy <button>: clicks it, expects the success box, closes it with Return; prints the clipboard.
copy() {
  click "$1"
  local box
  box=$(timeout 10 xdotool search --sync --onlyvisible --name '^提示$' | head -n 1) || true
  [ -n "$box" ] || fail "no success box after $1"
  press_return "$box"
  for _ in $(seq 100); do xdotool search --name '^提示$' >/dev/null || break; sleep 0.05; done
  if xdotool search --name '^提示$' >/dev/null; then fail "the box after $1 did not close on Return"; fi
  # Exactly the text: no line break after it (which $(...) would hide).
  xclip -o -selection clipboard >"$work/clip"
  [ "$(tail -c 1 "$work/clip" | od -An -tx1 | tr -d ' ')" != 0a ] || fail "a line break after the text of $1"
  cat "$work/clip"
}

