#!/usr/bin/env bash
# exports_test.sh MODULE SCRIPT: the module exports Pg_magic_func and, for each
# C function SCRIPT creates, the function and its pg_finfo_ record, and no
# other symbol (a server finds nothing it should not, nor a module of another
# extension anything of ours).
set -euo pipefail
module=$1 script=$2
want=$( { echo Pg_magic_func
  grep -o "'MODULE_PATHNAME', '[A-Za-z_0-9]*'" "$script" | sed "s/.*, '\(.*\)'/\1\npg_finfo_\1/"; } | sort -u)
got=$(nm -D --defined-only "$module" | awk '{print $3}' | sort -u)
if [ "$got" != "$want" ]; then
  diff <(echo "$want") <(echo "$got") || true
  echo "exports_test: the module's exported symbols (+) are not its entry points (-)" >&2
  exit 1
fi
echo "exports_test: $(wc -l <<<"$got") symbols, the entry points alone"
