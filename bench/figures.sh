#!/usr/bin/env bash
# Every speed figure daxie holds itself to, in one run on one machine: the
# converter against its floor speller, decimals against whole numbers, reading
# against writing, the tool's CSV records against plain lines, the npm package
# per call and per batch value against n2words, the Python package's batch
# calls against a loop of its single calls, and both windows' pages against a bare page.
# Each benchmark runs in turn (nothing else of ours runs beside it) and keeps
# its whole output in build/figures/; a table of the figures and their limits
# closes the run.
#
#   bash bench/figures.sh [--build] [--quick] [--table]
#
# --build first builds what the benchmarks need: the dev and release presets'
# programs, the wasm workflow (the npm package, the page and its puppeteer)
# and the Python package in build/python/venv (scripts/test-python.sh).
# --quick runs fewer rounds and a smaller CSV file, for a look, not a figure.
# --table prints the table again from the outputs of the last run.
# The benchmarks that take a core read FIGURES_CPU (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
build=0
quick=0
table=0
for arg; do
  case $arg in
    --build) build=1 ;;
    --quick) quick=1 ;;
    --table) table=1 ;;
    *) echo "usage: bash bench/figures.sh [--build] [--quick] [--table]" >&2; exit 2 ;;
  esac
done
cpu=${FIGURES_CPU:-2}
out=build/figures
mkdir -p "$out"

if [ "$build" = 1 ]; then
  cmake --preset dev >/dev/null && cmake --build --preset dev --target cndigits_bench cnreader_bench >/dev/null
  cmake --preset release >/dev/null && cmake --build --preset release --target cndigits_tool >/dev/null
  cmake --workflow --preset wasm >/dev/null
  bash scripts/test-python.sh >/dev/null
fi

if [ "$quick" = 1 ]; then
  rounds=3 csv_amounts=500000 page_rounds=5
else
  rounds=7 csv_amounts=5000000 page_rounds=15
fi
pin=(taskset -c "$cpu")
if ! command -v taskset >/dev/null; then pin=(); fi

run() {  # run NAME COMMAND...: the benchmark's output, kept and shown
  local name=$1
  shift
  echo "== $name: $*"
  "$@" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' | tee "$out/$name.log"
}

if [ "$table" = 0 ]; then
run converter "${pin[@]}" build/dev/bench/cndigits_bench --benchmark_min_time=0.2
run reader "${pin[@]}" build/dev/bench/cnreader_bench
CLI_BENCH_CPU=$cpu run cli bash bench/cli_batch_bench.sh build/release/tools/cndigits/cndigits "$csv_amounts"
run npm "${pin[@]}" bash bench/npm_call_bench.sh build/wasm/npm "$rounds"
run python "${pin[@]}" build/python/venv/bin/python bench/python_call_bench.py "$rounds"
run page bash bench/page_paint_bench.sh build/wasm/web/index.html "$page_rounds"
run page-rmb bash bench/page_paint_bench.sh build/wasm/web/rmb.html "$page_rounds"
fi

# The table: each figure as its benchmark printed it, its limit, and whether
# it is within. A ratio is "at most" (a time against the reference's) or "at
# least" (the reference's time against ours).
status=0
row() {  # row LABEL FIGURE LIMIT most|least
  local verdict
  if [ -z "$2" ]; then
    verdict="MISSING"
    status=1
  elif awk -v f="$2" -v l="$3" -v k="$4" 'BEGIN { exit !(k == "most" ? f <= l : f >= l) }'; then
    verdict="within"
  else
    verdict="NOT within"
    status=1
  fi
  printf '  %-62s %8s  %-8s %s\n' "$1" "$2" "$([ "$4" = most ] && echo "<= $3" || echo ">= $3")" "$verdict"
}
first() { awk "$1" "$out/$2.log" | head -n 1; }  # the first figure a pattern finds
# A ratio line "label  2.93x (2.41-3.12)": its median.
median_of() { first "index(\$0, \"$1\") { for (i = 1; i <= NF; i++) if (\$i ~ /^[0-9.]+x?\$/) { sub(/x\$/, \"\", \$i); print \$i; exit } }" "$2"; }

echo
echo "figures of this run (each line: what, the figure, its limit)"
for set in Fresh Repeated; do
  row "$set NumberToCnUpperTo, time against the floor speller's" \
    "$(first "/^ *$set +NumberToCnUpperTo / { for (i = 1; i <= NF; i++) if (\$i == \"the\") { sub(/x\$/, \"\", \$(i-1)); print \$(i-1); exit } }" converter)" 1.1 most
  row "$set DecimalToCnUpper, time against NumberToCnUpper's" \
    "$(first "/^ *$set +DecimalToCnUpper / { sub(/x\$/, \"\", \$3); print \$3 }" converter)" 1.3 most
done
for kind in Number NumberUtf8 Amount AmountUtf8 Date BankDate Time; do
  row "reading against writing, $kind" "$(first "/^  $kind +[0-9.]+ +\\(/ { print \$2 }" reader)" 1.5 most
done
row "cndigits --csv, a record against a plain line" \
  "$(first '/a CSV record against a plain line/ { print $NF }' cli)" 1.5 most
for label in "amount per call, against n2words" "number per call, against n2words" ; do
  row "npm $label" "$(median_of "$label" npm)" 3 least
done
for label in "amounts batch, against n2words" "numbers batch, against n2words" \
  "dates batch, against n2words" "times batch, against n2words"; do
  row "npm $label" "$(median_of "$label" npm)" 10 least
done
for label in "amounts(Decimal list) against a loop of amount()" "amounts(pandas Series) against a loop of amount()" \
  "amounts(numpy array) against a loop of amount()" "amounts(str list) against a loop of amount()" \
  "numbers(int list) against a loop of number()" "dates(date list) against a loop of date()" \
  "times(time list) against a loop of time()"; do
  row "Python $label" "$(median_of "$label" python)" 3 least
done
row "the page's texts visible against a bare page's" "$(median_of "ratio, page / bare page (per round)" page)" 1.3 most
row "the amount page's texts visible against a bare page's" "$(median_of "ratio, page / bare page (per round)" page-rmb)" 1.3 most
echo "(whole outputs in $out/; limits are medians of a run's rounds, not timed assertions)"
exit "$status"
