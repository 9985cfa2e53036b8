#!/usr/bin/env bash
# pg_amount_bench.sh [BUILD_DIR] [ROWS]: SELECT cn_amount(x) over ROWS amounts
# (1000000 by default) against a PL/pgSQL function with the same rules
# (pg_amount_bench.sql), in a PostgreSQL server of its own that loads the
# extension from BUILD_DIR (build/dev by default; build it first). Prints
# the fastest and slowest of three runs of each and their ratio; nothing is
# asserted but that both agree on every row.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/dev}")
rows=${2:-1000000}
module=$build/sql/postgresql/cndigits.so
[ -f "$module" ] || { echo "pg_amount_bench: no $module: build the dev preset first" >&2; exit 1; }
work=$build/bench/pg_amount_bench
mkdir -p "$(dirname "$work")"
BENCH_ROWS=$rows bash sql/postgresql/tests/pg_server.sh "$work" --module "$module" --module "$build/bindings/libcndigits.so.1" \
  --extension sql/postgresql/cndigits.control --extension sql/postgresql/cndigits--1.0.sql \
  -- psql -X -q -v ON_ERROR_STOP=1 -f "$PWD/bench/pg_amount_bench.sql"
