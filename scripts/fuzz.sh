#!/usr/bin/env bash
# Fuzzes every target of build/fuzz for a bounded time, all at once, and fails
# when one of them finds a crash or a wrong result. New inputs go to
# build/fuzz/corpus/<target>; the committed corpus fuzz/corpus/<target> is read
# but never written. A crash input is kept as build/fuzz/crash-<target>-*:
# copy it into fuzz/corpus/<target>/ with a name that says what it is, once
# the fault is fixed, so the ordinary test run replays it from then on.
#
#   bash scripts/fuzz.sh [seconds per target, default 25] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
shift || true
bin=build/fuzz/fuzz
if [ $# -gt 0 ]; then targets=("$@"); else
  mapfile -t targets < <(find "$bin" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets in $bin (cmake --preset fuzz && cmake --build --preset fuzz)"; exit 2; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
sym=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
[ -n "$sym" ] && export ASAN_SYMBOLIZER_PATH="$sym"

pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  "$bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/crash-$t-" "build/fuzz/corpus/$t" "fuzz/corpus/$t" \
    >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$t.log" | tail -1)
    echo "fuzz: $t: ${runs:-?} executions in ${seconds}s, nothing found"
  else
    failed=1
    echo "fuzz: $t FOUND A FAULT (build/fuzz/$t.log):"
    grep -E -A30 'check failed|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "build/fuzz/$t.log" | head -60
  fi
done
exit $failed
