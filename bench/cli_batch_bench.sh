#!/usr/bin/env bash
# cndigits in batch against nzh under node, in the same run: the same file of
# money amounts (one a line) through `cndigits amount < in > out` and through
# nzh's toMoney, each process pinned to one core, best of several runs,
# printing amounts per second for both and their ratio; and the same amounts
# as a field of a CSV file through `cndigits amount --csv 3`, its runs taking
# turns with the plain ones.
#
#   bash bench/cli_batch_bench.sh [PROGRAM] [AMOUNTS] [RUNS]
#
# PROGRAM defaults to the release build's cndigits (cmake --preset release &&
# cmake --build --preset release), AMOUNTS to 5000000, RUNS to 3. The core is
# CLI_BENCH_CPU (default 1). nzh is a benchmark reference only, never a
# dependency of daxie: it is installed here, with npm, into a scratch folder
# (needs node and npm on the PATH and the npm registry).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/tools/cndigits/cndigits}
count=${2:-5000000}
runs=${3:-3}
cpu=${CLI_BENCH_CPU:-1}
scratch=${TMPDIR:-/tmp}/daxie-cli-bench
nzh_version=1.0.14
[ -x "$program" ] || { echo "no program $program: build the release preset first" >&2; exit 1; }
for tool in node npm taskset; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
mkdir -p "$scratch"

if [ ! -f "$scratch/node_modules/nzh/package.json" ]; then
  npm install --prefix "$scratch" --no-audit --no-fund --silent "nzh@$nzh_version" >/dev/null
fi
cat >"$scratch/nzh_batch.js" <<'JS'
// Reads amounts one a line from the file argv[2], writes their spelling by
// nzh, one a line, to the file argv[3]: the counterpart of cndigits amount.
const fs = require("fs");
const nzh = require("nzh");
const lines = fs.readFileSync(process.argv[2], "utf8").split("\n");
if (lines[lines.length - 1] === "") lines.pop();
const out = new Array(lines.length);
for (let i = 0; i < lines.length; i++) out[i] = nzh.cn.toMoney(lines[i], { outSymbol: false });
fs.writeFileSync(process.argv[3], out.join("\n") + "\n");
JS

# The amounts: yuan of 1 to 12 digits, with no, one or two decimals, one in
# ten negative; the same file every time (fixed seed).
input=$scratch/amounts-$count.txt
if [ ! -f "$input" ]; then
  awk -v n="$count" 'BEGIN {
    srand(12);
    for (i = 0; i < n; i++) {
      digits = 1 + int(rand() * 12);
      yuan = int(rand() * 9) + 1;
      for (d = 1; d < digits; d++) yuan = yuan int(rand() * 10);
      kind = int(rand() * 3);
      fraction = kind == 0 ? "" : kind == 1 ? "." int(rand() * 10) : sprintf(".%02d", int(rand() * 100));
      printf "%s%s%s\n", (rand() < 0.1 ? "-" : ""), yuan, fraction;
    }
  }' >"$input"
fi

# Each run writes a new file: the one of the run before is removed before the
# clock starts, so that no run pays for the freeing of an earlier output. The
# files are this run's own, apart from those of any other run of the script.
out=$(mktemp -d "$scratch/out.XXXXXX")
trap 'rm -rf "$out"' EXIT
timed() {  # timed OUTPUT COMMAND...: the wall-clock time of one run in ns, OUTPUT removed first
  local t0 t1
  rm -f "$1"
  shift
  t0=$(date +%s%N)
  "$@"
  t1=$(date +%s%N)
  echo $((t1 - t0))
}
least() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }
# The same amounts as the third field of a CSV file as spreadsheets export
# it: a record number, a quoted text field with a delimiter in it, the amount.
csv_input=$scratch/amounts-$count.csv
if [ ! -f "$csv_input" ]; then
  awk '{ printf "%d,\"payee %d, ltd\",%s\r\n", NR, NR % 977, $0 }' "$input" >"$csv_input"
fi

run_cndigits() { taskset -c "$cpu" "$program" amount <"$input" >"$out/cndigits.out"; }
run_csv() { taskset -c "$cpu" "$program" amount --csv 3 <"$csv_input" >"$out/cndigits-csv.out"; }
run_nzh() { taskset -c "$cpu" node "$scratch/nzh_batch.js" "$input" "$out/nzh.out"; }

# The shortest of $runs times of each; a plain run and a CSV run take turns,
# so that the two see the machine alike.
cndigits_ns= csv_ns= nzh_ns=
for ((r = 0; r < runs; r++)); do
  cndigits_ns=$(least "$cndigits_ns" "$(timed "$out/cndigits.out" run_cndigits)")
  csv_ns=$(least "$csv_ns" "$(timed "$out/cndigits-csv.out" run_csv)")
done
for ((r = 0; r < runs; r++)); do nzh_ns=$(least "$nzh_ns" "$(timed "$out/nzh.out" run_nzh)"); done
lines=$(wc -l <"$out/cndigits.out")
[ "$lines" -eq "$count" ] || { echo "cndigits wrote $lines lines for $count amounts" >&2; exit 1; }
same=$(paste -d '\t' "$out/cndigits.out" "$out/nzh.out" | awk -F '\t' '$1 == $2' | wc -l)
csv_lines=$(wc -l <"$out/cndigits-csv.out")
[ "$csv_lines" -eq "$count" ] || { echo "cndigits --csv wrote $csv_lines records for $count" >&2; exit 1; }
awk -v n="$count" -v c="$cndigits_ns" -v z="$nzh_ns" -v same="$same" -v cpu="$cpu" -v v="$csv_ns" 'BEGIN {
  printf "%d amounts, one core (cpu %d), best of the runs, file to file\n", n, cpu;
  printf "cndigits amount: %12.0f amounts/s (%.3f s)\n", n / (c / 1e9), c / 1e9;
  printf "  --csv 3:       %12.0f amounts/s (%.3f s), CSV records of three fields\n", n / (v / 1e9), v / 1e9;
  printf "nzh (node):      %12.0f amounts/s (%.3f s)\n", n / (z / 1e9), z / 1e9;
  printf "ratio cndigits / nzh: %.1f\n", z / c;
  printf "a CSV record against a plain line (time a record / time a line): %.2f\n", v / c;
  printf "texts the same in both: %d of %d\n", same, n;
}'
