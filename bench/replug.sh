#!/usr/bin/env bash
# Whole-process replug of the plant-1 line: a running dspch on a demo folder
# whose plant-1 line is a socat pty pair with the batch-panel simulator at the
# other end. The pair is ended (the adapter goes away) and made again under the
# same link names; measured from the moment the new pair is there to the
# moment dspch holds the new device open, and to the moment the simulator
# reports the next order frame.
# Usage: bench/replug.sh <build dir>
set -euo pipefail
build="${1:?build dir}"
tmp="$(mktemp -d /tmp/chulha-replug.XXXXXX)"
pids=()
stop() { for p in "$@"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; }
cleanup() { stop "${pids[@]:-}"; rm -rf "$tmp"; }
trap cleanup EXIT
work="$tmp/work"
"$build/tools/seed/chulha_seed" --work "$work" >"$tmp/seed.log" 2>&1 || { cat "$tmp/seed.log"; exit 1; }
mkdir -p "$work/tty"
# Plant 2 is pointed at a device that is not there, never at a real port.
printf '[serial]\ndevice1=%s\ndevice2=%s\n' "$work/tty/plant1" "$work/tty/absent2" >"$work/station.ini"
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The pair and the simulator of plant 1; sets pair_pid and sim_pid.
start_line() {
  socat pty,raw,echo=0,link="$work/tty/plant1" pty,raw,echo=0,link="$work/tty/panel1" 2>/dev/null &
  pair_pid=$!
  for _ in $(seq 500); do [ -e "$work/tty/plant1" ] && [ -e "$work/tty/panel1" ] && break; sleep 0.01; done
  "$build/tools/panelsim/panelsim" --plant 1 --device "$work/tty/panel1" >"$work/tty/panelsim.log" 2>&1 &
  sim_pid=$!
}
# Whether dspch has the current plant-1 device open.
holds_device() {
  local pts
  pts="$(readlink -f "$work/tty/plant1" 2>/dev/null)" || return 1
  ls -l "/proc/$dspch_pid/fd" 2>/dev/null | grep -q -- "-> $pts\$"
}
wait_for() {  # wait_for <max ms> <command...>: true once the command holds
  local until=$(( $(now_ms) + $1 )); shift
  while ! "$@"; do [ "$(now_ms)" -lt "$until" ] || return 1; sleep 0.005; done
}
frame_seen() { grep -q "frame plant1" "$work/tty/panelsim.log"; }

start_line
export QT_QPA_PLATFORM=offscreen
"$build/dispatch/dspch" --work "$work" >"$tmp/dspch.log" 2>&1 &
dspch_pid=$!
pids=("$dspch_pid" "$pair_pid" "$sim_pid")
wait_for 60000 holds_device || { echo "replug: dspch did not open the plant-1 line"; exit 1; }

runs=10
open_total=0
frame_total=0
worst_open=0
for run in $(seq $runs); do
  stop "$sim_pid" "$pair_pid"  # the adapter goes away; socat removes the link names
  wait_for 5000 test ! -e "$work/tty/plant1"
  sleep 1                       # the station notices and keeps trying
  start_line
  pids=("$dspch_pid" "$pair_pid" "$sim_pid")
  back=$(now_ms)
  wait_for 15000 holds_device || { echo "replug $run: the new device was not held open within 15 s"; exit 1; }
  opened=$(( $(now_ms) - back ))
  wait_for 15000 frame_seen || { echo "replug $run: no frame reached the new device within 15 s"; exit 1; }
  framed=$(( $(now_ms) - back ))
  printf 'replug %2d: new device held open after %4d ms, next frame at the panel after %4d ms\n' \
    "$run" "$opened" "$framed"
  open_total=$(( open_total + opened ))
  frame_total=$(( frame_total + framed ))
  [ "$opened" -gt "$worst_open" ] && worst_open=$opened
done
awk -v o="$open_total" -v f="$frame_total" -v w="$worst_open" -v r="$runs" 'BEGIN {
  printf "replug of the plant-1 line: device held open after %.0f ms (worst %d ms), ", o / r, w
  printf "next frame after %.0f ms (mean of %d)\n", f / r, r }'
