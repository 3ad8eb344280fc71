#!/usr/bin/env bash
# The offline mix's cost on a long run of the real runner: resident memory and ticks a second
# of `hideaway --script` over TICKS ticks (default 10^6) without --audio-out, with it to
# /dev/null (the mix and its streaming, no disk) and with it to a file (default a temporary
# one, 8 kB a tick, removed after); then the file's writing against `dd bs=1M` writing as many
# bytes into the same folder: the run to the file less the run to /dev/null is what writing
# the file cost (goal: within 1.5 times dd's time).
#   bench/audio_out.sh [TICKS] [FILE.wav]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bin="$top/build/hideaway"
ticks="${1:-1000000}"
out="${2:-${TMPDIR:-/tmp}/hideaway-bench-$$.wav}"
copy="$out.dd"
script="$(mktemp)"
trap 'rm -f "$script" "$out" "$copy"' EXIT
for ((left = ticks; left > 0; left -= 100000)); do
  echo "tick $((left < 100000 ? left : 100000))" >>"$script"
done

# Runs the command; prints "SECONDS PEAK_RSS_KB WRITE_CALLS" (the calls as last seen in
# /proc, a look every 0.2 s: the last few may be missed).
measure() {
  local start end pid peak=0 hwm calls=0 w
  start=$(date +%s.%N)
  "$@" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    w=$(awk '/^syscw:/ {print $2}' "/proc/$pid/io" 2>/dev/null || true)
    [ -n "$w" ] && calls=$w
    sleep 0.2
  done
  wait "$pid"
  end=$(date +%s.%N)
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}') $peak $calls"
}

read -r t0 m0 c0 < <(measure "$bin" --script "$script")
read -r t1 m1 c1 < <(measure "$bin" --script "$script" --audio-out /dev/null)
read -r t2 m2 c2 < <(measure "$bin" --script "$script" --audio-out "$out")
size=$(stat -c %s "$out")
read -r t3 m3 c3 < <(measure dd if=/dev/zero of="$copy" bs=1M count=$(( (size + 1048575) / 1048576 )) status=none)
row() { awk -v name="$1" -v t="$2" -v m="$3" -v c="$4" -v m0="$m0" -v t0="$t0" -v n="$ticks" \
  'BEGIN {printf "%-26s %8.2f s %10.0f ticks/s %8d kB %+7d kB  x%.2f  %8d\n", name, t, n / t, m, m - m0, t0 / t, c}'; }
echo "hideaway --script, $ticks ticks ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
printf '%-26s %10s %16s %11s %10s  %s  %s\n' run time throughput resident "vs none" "speed vs none" "write() calls"
row "no --audio-out" "$t0" "$m0" "$c0"
row "--audio-out /dev/null" "$t1" "$m1" "$c1"
row "--audio-out file" "$t2" "$m2" "$c2"
echo "file: $size bytes, $(head -c 4 "$out")"
awk -v f="$t2" -v z="$t1" -v d="$t3" -v c="$c3" 'BEGIN {
  printf "writing the file: %.2f s (the file run less the /dev/null run); dd bs=1M, as many bytes: %.2f s (%d write() calls); ratio %.2f (goal: below 1.5)\n", f - z, d, c, (f - z) / d }'
