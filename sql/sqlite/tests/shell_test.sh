#!/usr/bin/env bash
# shell_test.sh SQLITE3 EXTENSION SCRIPT EXPECTED: runs SCRIPT in the sqlite3
# shell with the extension loaded (.load, as a user does) and compares what
# the shell writes, errors included, with EXPECTED.
set -euo pipefail
sqlite3=$1 extension=$2 script=$3 expected=$4
# Unbuffered, so that an error comes out where the shell meets it, among the rows.
got=$(stdbuf -o0 -e0 "$sqlite3" -batch :memory: -cmd ".load ${extension%.so}" <"$script" 2>&1 || true)
if ! diff -u "$expected" <(printf '%s\n' "$got"); then
  echo "shell_test: the sqlite3 shell's output differs from $(basename "$expected") (above)" >&2
  exit 1
fi
