#!/usr/bin/env bash
# The real program's command line, on Qt's offscreen platform: --help and
# --version print and end the program (a program that opened its window
# instead would still be running when the time limit ends it); an unknown
# option or an argument gives a message naming it and exit status 2. Then
# the same with no display at all (no DISPLAY, WAYLAND_DISPLAY or
# QT_QPA_PLATFORM, as on a server): the same answers, and the window itself
# refused with a message and status 1 rather than Qt's abort.
#
# The program names itself in --version: daxie 桐岫大写转换器, daxie-rmb
# its own window's program, 楠舟人民币大写转换器.
#
# command_line_test.sh <program> <version> <title>
set -uo pipefail
daxie=$1 version=$2 title=$3
program=$(basename "$daxie" .exe)
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# run <expected status> <arguments...>: the program's output in $out and $err.
run() {
  local expected=$1
  shift
  timeout 10 "$daxie" "$@" >"$out" 2>"$err"
  local status=$?
  if [ "$status" = 124 ]; then
    echo "FAIL: $program $*: still running after 10 s (a window opened?)" >&2
    failures=$((failures + 1))
    return 1
  fi
  if [ "$status" != "$expected" ]; then
    echo "FAIL: $program $*: exit status $status, expected $expected; stderr: $(cat "$err")" >&2
    failures=$((failures + 1))
    return 1
  fi
}

# expect <file> <grep pattern> <what>
expect() {
  if ! grep -q -e "$2" "$1"; then
    echo "FAIL: $3: no '$2' in: $(cat "$1")" >&2
    failures=$((failures + 1))
  fi
}

for option in --help -h; do
  if run 0 "$option"; then
    expect "$out" '--help' "$program $option"
    expect "$out" '--version' "$program $option"
    expect "$out" '^用法：' "$program $option"
    # Nothing on the error stream but what Qt itself may say about the session.
    if grep -v -q '^QStandardPaths:' "$err"; then
      echo "FAIL: $program $option wrote to stderr: $(cat "$err")" >&2
      failures=$((failures + 1))
    fi
  fi
done
if run 0 --help-all; then expect "$out" '-platform' "$program --help-all"; fi
for option in --version -v; do
  if run 0 "$option"; then
    [ "$(cat "$out")" = "$title $version" ] ||
      { echo "FAIL: $program $option printed '$(cat "$out")'" >&2; failures=$((failures + 1)); }
  fi
done
# Qt's own options are Qt's, not unknown ones.
if run 0 -platform offscreen --version; then expect "$out" "$version" "$program -platform offscreen --version"; fi

for args in "--frobnicate" "-x" "--version=2" "today"; do
  # shellcheck disable=SC2086
  if run 2 $args; then
    name=${args#-}
    name=${name#-}
    name=${name%%=*}
    expect "$err" "“-*$name”" "$program $args"
    expect "$err" "$program --help" "$program $args"
    [ -s "$out" ] && { echo "FAIL: $program $args wrote to stdout: $(cat "$out")" >&2; failures=$((failures + 1)); }
  fi
done

# No display: the display variables taken away.
run_headless() {  # run_headless <expected status> <arguments...>
  local expected=$1
  shift
  timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=tty "$daxie" "$@" >"$out" 2>"$err"
  local status=$?
  if [ "$status" != "$expected" ]; then
    echo "FAIL: no display: $program $*: exit status $status, expected $expected; stderr: $(cat "$err")" >&2
    failures=$((failures + 1))
    return 1
  fi
}
if run_headless 0 --help; then expect "$out" '^用法：' "no display: $program --help"; fi
if run_headless 0 --help-all; then expect "$out" '-platform' "no display: $program --help-all"; fi
for option in --version -v; do
  if run_headless 0 "$option"; then
    [ "$(cat "$out")" = "$title $version" ] ||
      { echo "FAIL: no display: $program $option printed '$(cat "$out")'" >&2; failures=$((failures + 1)); }
  fi
done
if run_headless 2 --frobnicate; then expect "$err" "$program --help" "no display: $program --frobnicate"; fi
if run_headless 1; then expect "$err" 'DISPLAY' "no display: $program"; fi

[ "$failures" = 0 ] && echo "command line: all cases passed"
exit $((failures > 0))
