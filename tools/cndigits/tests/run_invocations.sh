#!/usr/bin/env bash
# Runs the real cndigits once for every row of a table of invocations and
# compares what it printed and how it ended:
#
#   run_invocations.sh CASES.tsv [--wine WINE_RUN_SH PREFIX] PROGRAM
#
# Columns: name, where (all, or posix for rows that need a POSIX locale),
# environment (NAME=VALUE ...), arguments (split at spaces), standard input,
# standard output, a pattern (grep -E) that standard error must match,
# exit status. "(empty)" is the empty cell; input and output cells take \n,
# \t and \xHH escapes; an output cell "~PATTERN" is a pattern for the output
# instead, "(full)" sends the output to /dev/full (a full disk). Under Wine
# (the Windows build) the program runs in the build's own prefix, with its
# input and output in files; its standard output is binary, as on Linux.
set -uo pipefail
cases=$1
shift
wine_run= prefix=
if [ "${1:-}" = --wine ]; then
  wine_run=$2 prefix=$3
  shift 3
fi
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "$wine_run" ]; then
  # Makes the prefix on first use and shows that the program starts at all.
  "$wine_run" "$prefix" "$program" --version >/dev/null || { echo "cndigits does not start under Wine" >&2; exit 1; }
fi

run() {  # run ENVIRONMENT ARGS... <in >out 2>err
  local environment=$1
  shift
  if [ -n "$wine_run" ]; then
    # shellcheck disable=SC2086
    env $environment WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d" \
      wine "$program" "$@"
  else
    # shellcheck disable=SC2086
    env $environment "$program" "$@"
  fi
}

failures=0 rows=0 line=0
while IFS= read -r row || [ -n "$row" ]; do
  line=$((line + 1))
  [ -z "$row" ] || [ "${row:0:1}" = "#" ] && continue
  IFS=$'\t' read -r name where environment arguments input output errors status <<<"$row"
  [ -n "$status" ] || { echo "$cases:$line: expected 8 columns" >&2; exit 1; }
  [ -n "$wine_run" ] && [ "$where" = posix ] && continue
  rows=$((rows + 1))
  for cell in environment arguments input output errors; do
    [ "${!cell}" = "(empty)" ] && printf -v "$cell" ''
  done
  read -r -a args <<<"$arguments"
  printf '%b' "$input" >"$work/in"
  got_status=0 out=$work/out
  [ "$output" = "(full)" ] && out=/dev/full
  : >"$work/out"
  run "$environment" "${args[@]}" <"$work/in" >"$out" 2>"$work/err" || got_status=$?
  if [ -n "$wine_run" ]; then  # the C runtime's text mode writes CR LF to standard error
    tr -d '\r' <"$work/err" >"$work/err.lf" && mv "$work/err.lf" "$work/err"
  fi
  problems=()
  [ "$got_status" = "$status" ] || problems+=("exit status $got_status, expected $status")
  if [ "$output" = "(full)" ]; then
    :
  elif [ "${output:0:1}" = "~" ]; then
    grep -Eq -- "${output:1}" "$work/out" || problems+=("output does not match ${output:1}")
  else
    printf '%b' "$output" >"$work/want"
    cmp -s "$work/want" "$work/out" || problems+=("output differs")
  fi
  if [ -z "$errors" ]; then
    [ ! -s "$work/err" ] || problems+=("unexpected standard error")
  elif ! grep -Eq -- "$errors" "$work/err"; then
    problems+=("standard error does not match $errors")
  fi
  if [ ${#problems[@]} -gt 0 ]; then
    failures=$((failures + 1))
    echo "FAIL $cases:$line $name: ${problems[*]}"
    echo "  arguments: $arguments"
    echo "  output:"; sed 's/^/    /' "$work/out"
    echo "  standard error:"; sed 's/^/    /' "$work/err"
  fi
done <"$cases"
echo "$rows invocations, $failures failed"
[ "$rows" -gt 0 ] && [ "$failures" -eq 0 ]
