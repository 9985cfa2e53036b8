#!/usr/bin/env bash
# The converter's speed against an earlier commit, side by side in one run.
#
#   bench/compare_base.sh [BASE_COMMIT] [ROUNDS]
#
# Builds bench/cndigits_bench (Release) from BASE_COMMIT (default b9d4cf7, the
# converter before the UTF-8 composition) in a scratch git worktree outside the
# source tree, and from the working tree; then runs the two binaries in turn,
# ROUNDS times each (default 5), each pinned to the same core, and prints for
# every benchmark both binaries have the median time and the median of the
# rounds' ratios base / now (above 1: now is faster) with the least and the
# greatest of them. It also prints, within the newer binary's own rounds, the
# ratios against ICU and against the benchmark's minimal speller (FloorSpell)
# on both value sets, and how long the converter's one source file takes to
# compile in either tree. On a shared machine, pick an idle core (DAXIE_CORE)
# and give it at least three rounds: the spread says how far to trust a median.
#
# Reading the figures: only ratios taken within one round mean much, since
# other work on the machine moves the absolute times by up to 2x. FloorSpell
# is the same code in both binaries, so its base/now line shows how far the
# layout of two binaries alone moves a figure (about 5 % either way); a
# difference smaller than that is not one. For effects that small, count
# instructions instead (valgrind --tool=callgrind, with --branch-sim=yes for
# the branches a value leaves unpredicted): the counts are exact and no load
# disturbs them.
#
# By default the base library is measured with the working tree's benchmark
# source, so both binaries run the same value sets (the base commit must then
# have the operations the benchmark calls, or its own benchmark is taken);
# DAXIE_BASE_BENCH=base keeps the base commit's own benchmark always, and
# DAXIE_BASE_BENCH=<commit> has both binaries run that commit's benchmark
# source (when the working tree's calls operations the base lacks).
#
# Where: DAXIE_SCRATCH (default /work/scratch/cndigits-base, or $TMPDIR/...
# when /work does not exist). Needs git, cmake, python3 and taskset.
set -euo pipefail

base=${1:-b9d4cf7}
rounds=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
scratch=${DAXIE_SCRATCH:-$([ -d /work ] && echo /work/scratch/cndigits-base || echo "${TMPDIR:-/tmp}/cndigits-base")}
jobs=${DAXIE_JOBS:-4}
core=${DAXIE_CORE:-2}
base_bench=${DAXIE_BASE_BENCH:-now}

case "$scratch" in "$here"/*) echo "DAXIE_SCRATCH must lie outside the source tree" >&2; exit 2;; esac

# The base tree: a detached worktree of the base commit.
if [ ! -d "$scratch/src" ]; then
  mkdir -p "$scratch"
  git -C "$here" worktree add --detach "$scratch/src" "$base" >/dev/null
else
  git -C "$scratch/src" checkout -q -f --detach "$base"
fi
if [ "$base_bench" = now ]; then
  cp "$here/bench/converter_bench.cpp" "$scratch/src/bench/converter_bench.cpp"
elif [ "$base_bench" != base ]; then  # a commit whose benchmark source both binaries run
  git -C "$here" show "$base_bench:bench/converter_bench.cpp" >"$scratch/src/bench/converter_bench.cpp"
fi

build() {  # build SOURCE BINARY_DIR
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DDAXIE_BUILD_TESTS=OFF -DDAXIE_BUILD_BENCH=ON \
    -DDAXIE_BUILD_APP=OFF -DDAXIE_INSTALL=OFF >/dev/null
  cmake --build "$2" -j"$jobs" --target cndigits_bench >/dev/null
}
compile_seconds() {  # compile_seconds SOURCE BINARY_DIR: the fastest of three fresh compiles of UCnDigits.cpp
  local best="" start end
  for _ in 1 2 3; do
    touch "$1/converter/UCnDigits.cpp"
    start=$(date +%s.%N)
    cmake --build "$2" --target cndigits >/dev/null
    end=$(date +%s.%N)
    best=$(python3 -c "print(f'{min($end - $start, ${best:-1e9}):.2f}')")
  done
  echo "$best"
}

if ! build "$scratch/src" "$scratch/build" 2>/dev/null; then
  [ "$base_bench" = now ] || exit 1
  echo "the base commit lacks what the benchmark calls: it runs its own benchmark source" >&2
  git -C "$scratch/src" checkout -q -f --detach "$base"
  build "$scratch/src" "$scratch/build"
fi
if [ "$base_bench" != now ] && [ "$base_bench" != base ]; then
  # The working tree built with that commit's benchmark source, restored after.
  saved=$(mktemp)
  cp "$here/bench/converter_bench.cpp" "$saved"
  cp "$scratch/src/bench/converter_bench.cpp" "$here/bench/converter_bench.cpp"
  build "$here" "$scratch/build-now" || { cp "$saved" "$here/bench/converter_bench.cpp"; exit 1; }
  cp "$saved" "$here/bench/converter_bench.cpp"
  rm -f "$saved"
else
  build "$here" "$scratch/build-now"
fi
compile_base=$(compile_seconds "$scratch/src" "$scratch/build")
compile_now=$(compile_seconds "$here" "$scratch/build-now")
echo "compile of converter/UCnDigits.cpp (Release, fastest of 3): base $compile_base s, now $compile_now s," \
  "$(python3 -c "print(f'{$compile_now / $compile_base:.2f}')")x"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq "$rounds"); do
  for which in base now; do
    bin="$scratch/build/bench/cndigits_bench"
    [ "$which" = now ] && bin="$scratch/build-now/bench/cndigits_bench"
    taskset -c "$core" "$bin" --benchmark_out="$out/$which-$round.json" --benchmark_out_format=json \
      --benchmark_min_time=0.2 >/dev/null 2>&1
  done
done

python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
def load(which):  # name -> [cpu ns of round 1, round 2, ...]
    times = {}
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{out}/{which}-{r}.json"))["benchmarks"]:
            times.setdefault(b["name"], []).append(b["cpu_time"])
    return times
base, now = load("base"), load("now")
med = statistics.median
def spread(ratios):
    return f"{med(ratios):7.2f}x  ({min(ratios):.2f}-{max(ratios):.2f})"
# Each round ran the two binaries one right after the other: the ratio is taken
# within a round, and the median of the rounds' ratios is printed with their range.
print(f"\n{'benchmark':32} {'base ns':>9} {'now ns':>9} {'base/now':>9}   (medians of {rounds} rounds, range)")
for name in base:
    if name in now:
        ratios = [b / n for b, n in zip(base[name], now[name])]
        print(f"{name:32} {med(base[name]):9.1f} {med(now[name]):9.1f} {spread(ratios)}")
for which, times in (("base", base), ("now", now)):
    print(f"\nwithin the {which} binary's rounds: ICU's time / the form's (speed against ICU's"
          " %spellout-cardinal-financial), and the form's time / FloorSpell's:")
    for value_set in ("Repeated", "Fresh"):
        icu, floor = times.get(f"IcuSpellout/{value_set}"), times.get(f"FloorSpell/{value_set}")
        if not icu:
            continue
        for name in ("NumberToCnUpper", "NumberToCnUpperUtf8", "NumberToCnUpperTo"):
            form = times.get(f"{name}/{value_set}")
            if not form:
                continue
            line = f"  {value_set:8} {name:20} ICU {spread([i / f for i, f in zip(icu, form)])}"
            if floor:
                line += f"   floor {spread([f / l for f, l in zip(form, floor)])}"
            print(line)
        decimal, number = times.get(f"DecimalToCnUpper/{value_set}"), times.get(f"NumberToCnUpper/{value_set}")
        if decimal and number:
            print(f"  {value_set:8} DecimalToCnUpper / NumberToCnUpper (the same whole parts): "
                  f"{spread([d / n for d, n in zip(decimal, number)])}")
PY
