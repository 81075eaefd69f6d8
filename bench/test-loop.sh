#!/usr/bin/env bash
# Wall time of the whole ctest run for two builds, taken in turn so both see the same machine load.
#   bash bench/test-loop.sh BEFORE_BUILD AFTER_BUILD [ROUNDS] [AFTER_JOBS]
# BEFORE_BUILD runs the way its bootstrap.sh did (one test at a time), AFTER_BUILD with
# AFTER_JOBS parallel jobs (default: one per core). Prints each run, the medians and their ratio.
set -euo pipefail

before=${1:?usage: bench/test-loop.sh BEFORE_BUILD AFTER_BUILD [ROUNDS] [AFTER_JOBS]}
after=${2:?usage: bench/test-loop.sh BEFORE_BUILD AFTER_BUILD [ROUNDS] [AFTER_JOBS]}
rounds=${3:-2}
jobs=${4:-$(nproc)}

# Runs one ctest and prints its wall seconds; a failing run is reported, not hidden.
run_ctest() {
  local build=$1 started finished status=0
  shift
  started=$(date +%s.%N)
  ctest --test-dir "$build" "$@" >"$build/test-loop.log" 2>&1 || status=$?
  finished=$(date +%s.%N)
  [ "$status" -eq 0 ] || echo "  ctest in $build failed ($status), see $build/test-loop.log" >&2
  awk -v a="$finished" -v b="$started" 'BEGIN { print a - b }'
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

before_times=()
after_times=()
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq 1 "$rounds"); do
  # Alternate which goes first, so a load change within a round does not favour one side.
  if [ $((round % 2)) -eq 1 ]; then order=(before after); else order=(after before); fi
  for side in "${order[@]}"; do
    if [ "$side" = before ]; then
      seconds=$(run_ctest "$before")
      before_times+=("$seconds")
    else
      seconds=$(run_ctest "$after" -j "$jobs")
      after_times+=("$seconds")
    fi
    printf 'round %d  %-6s  %7.1f s  (load %s)\n' "$round" "$side" "$seconds" "$(cut -d' ' -f1 /proc/loadavg)"
  done
done

before_median=$(printf '%s\n' "${before_times[@]}" | median)
after_median=$(printf '%s\n' "${after_times[@]}" | median)
printf 'median  before %.1f s  after (-j %s) %.1f s  after/before %.2f\n' \
  "$before_median" "$jobs" "$after_median" "$(awk -v a="$after_median" -v b="$before_median" 'BEGIN { print a / b }')"
