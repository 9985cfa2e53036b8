#!/usr/bin/env bash
# The real cndigits where its standard output fails in ways a table row
# cannot set up: a pipe whose reader has gone, with SIGPIPE ignored (as a
# service manager or Python's subprocess leaves it), and a closed standard
# output. Each must end the run with exit status 3 and the system's reason,
# told once.
#
#   io_failures.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check NAME STATUS ERRFILE REASON
  local name=$1 status=$2 err=$3 reason=$4 count
  count=$(grep -c "^cndigits: the output could not be written: $reason\$" "$err")
  if [ "$status" != 3 ] || [ "$count" != 1 ] || [ "$(wc -l <"$err")" != 1 ]; then
    echo "FAIL $name: exit status $status, standard error:"
    sed 's/^/  /' "$err"
    failures=$((failures + 1))
  fi
}

# Endless input into a pipe that is closed at once: the run must end.
(
  trap '' PIPE
  yes 1234.56 2>/dev/null | timeout 20 "$program" amount 2>"$work/pipe.err" | true
  echo "${PIPESTATUS[1]}" >"$work/pipe.status"
)
check "closed pipe, SIGPIPE ignored" "$(cat "$work/pipe.status")" "$work/pipe.err" "Broken pipe"

status=0
"$program" amount 1 2 3 >&- 2>"$work/closed.err" || status=$?
check "closed standard output" "$status" "$work/closed.err" "Bad file descriptor"

status=0
"$program" --version >/dev/full 2>"$work/version.err" || status=$?
check "--version to a full disk" "$status" "$work/version.err" "No space left on device"

[ "$failures" -eq 0 ] && echo "3 output failures, each status 3 with one message"
[ "$failures" -eq 0 ]
