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
# rounds' ratios base / now (above 1: now is faster). It also prints the
# ratios against ICU within the newer binary's own runs, and how long the
# converter's one source file takes to compile in either tree.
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

case "$scratch" in "$here"/*) echo "DAXIE_SCRATCH must lie outside the source tree" >&2; exit 2;; esac

# The base tree: a detached worktree of the base commit.
if [ ! -d "$scratch/src" ]; then
  mkdir -p "$scratch"
  git -C "$here" worktree add --detach "$scratch/src" "$base" >/dev/null
else
  git -C "$scratch/src" checkout -q --detach "$base"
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

build "$scratch/src" "$scratch/build"
build "$here" "$scratch/build-now"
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
    taskset -c "$core" "$bin" --benchmark_format=json --benchmark_min_time=0.2 \
      >"$out/$which-$round.json" 2>/dev/null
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
# Each round ran the two binaries one right after the other: the ratio is taken
# within a round, and the median of the rounds' ratios is printed.
print(f"\n{'benchmark':28} {'base ns':>10} {'now ns':>10} {'base/now':>9}   (medians of {rounds} rounds)")
for name in base:
    if name in now:
        ratio = med([b / n for b, n in zip(base[name], now[name])])
        print(f"{name:28} {med(base[name]):10.1f} {med(now[name]):10.1f} {ratio:8.2f}x")
print("\nagainst ICU's %spellout-cardinal-financial, within the newer binary's runs:")
for name in ("NumberToCnUpper", "NumberToCnUpperUtf8", "NumberToCnUpperTo"):
    if "IcuSpellout" in now and name in now:
        ratio = med([i / n for i, n in zip(now["IcuSpellout"], now[name])])
        print(f"  IcuSpellout / {name:22} {ratio:6.1f}x  ({med(now['IcuSpellout']):.0f} ns / {med(now[name]):.1f} ns)")
PY
