#!/usr/bin/env bash
# Whole-process start-up of both stations on the embedded default with demo
# data: launched until the main window (with the console) is shown, then closed.
# Usage: bench/startup.sh <build dir>
set -euo pipefail
build="${1:?build dir}"
tmp="$(mktemp -d /tmp/chulha-startup.XXXXXX)"
trap 'rm -rf "$tmp"' EXIT
work="$tmp/work"  # the quality container goes beside it, inside $tmp
"$build/tools/seed/chulha_seed" --work "$work" >/dev/null
touch "$work/test.txt"  # no update check: the start alone is measured
export QT_QPA_PLATFORM=offscreen
runs=20
for program in dispatch/dspch office/rzelk; do
  "$build/$program" --work "$work" --exit-when-shown 2>/dev/null  # warm the file cache
  start=$(date +%s%N)
  for _ in $(seq $runs); do "$build/$program" --work "$work" --exit-when-shown 2>/dev/null; done
  end=$(date +%s%N)
  awk -v n="$(basename "$program")" -v t="$((end - start))" -v r="$runs" \
    'BEGIN { printf "%-8s start to shown window: %6.1f ms per run (mean of %d)\n", n, t / r / 1e6, r }' 
done
