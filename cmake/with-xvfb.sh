#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a display no other
# server holds and says which once it is ready (-displayfd), so two runs that
# start at the same moment, from one ctest or from two builds on one machine,
# never share or lose a server. xvfb-run -a only looks for a free number and
# starts Xvfb on it, and when another starts on the same number first, its
# command runs on the other's server and loses it when that run ends.
#
#   bash cmake/with-xvfb.sh 'SERVER OPTIONS' COMMAND [ARGUMENT...]
#
# The server is stopped when the command ends, however it ends; the command's
# exit status is the script's.
set -euo pipefail
options=$1
shift
command -v Xvfb >/dev/null || { echo "with-xvfb: Xvfb is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")
server=
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP
mkfifo "$scratch/display"
# shellcheck disable=SC2086  # the options are words for Xvfb
Xvfb -displayfd 3 -nolisten tcp $options 3>"$scratch/display" >/dev/null 2>"$scratch/log" &
server=$!
number=
read -r number <"$scratch/display" || true
if [ -z "$number" ]; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$scratch/log" >&2
  exit 1
fi
status=0
DISPLAY=:$number "$@" || status=$?
exit "$status"
