#!/usr/bin/env bash
# The offline mix's cost on a long run of the real runner: resident memory and ticks a second
# of `hideaway --script` over TICKS ticks (default 10^6) without --audio-out, with it to
# /dev/null (the mix and its streaming, no disk) and with it to a file (default a temporary
# one, 8 kB a tick, removed after).
#   bench/audio_out.sh [TICKS] [FILE.wav]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bin="$top/build/hideaway"
ticks="${1:-1000000}"
out="${2:-${TMPDIR:-/tmp}/hideaway-bench-$$.wav}"
script="$(mktemp)"
trap 'rm -f "$script" "$out"' EXIT
for ((left = ticks; left > 0; left -= 100000)); do
  echo "tick $((left < 100000 ? left : 100000))" >>"$script"
done

# Runs the runner with the given options; prints "SECONDS PEAK_RSS_KB".
measure() {
  local start end pid peak=0 hwm
  start=$(date +%s.%N)
  "$bin" --script "$script" "$@" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    sleep 0.2
  done
  wait "$pid"
  end=$(date +%s.%N)
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}') $peak"
}

read -r t0 m0 < <(measure)
read -r t1 m1 < <(measure --audio-out /dev/null)
read -r t2 m2 < <(measure --audio-out "$out")
size=$(stat -c %s "$out")
row() { awk -v name="$1" -v t="$2" -v m="$3" -v m0="$m0" -v t0="$t0" -v n="$ticks" \
  'BEGIN {printf "%-26s %8.2f s %10.0f ticks/s %8d kB %+7d kB  x%.2f\n", name, t, n / t, m, m - m0, t0 / t}'; }
echo "hideaway --script, $ticks ticks ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
printf '%-26s %10s %16s %11s %10s  %s\n' run time throughput resident "vs none" "speed vs none"
row "no --audio-out" "$t0" "$m0"
row "--audio-out /dev/null" "$t1" "$m1"
row "--audio-out file" "$t2" "$m2"
echo "file: $size bytes, $(head -c 4 "$out")"
