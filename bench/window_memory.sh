#!/usr/bin/env bash
# The window's resident memory under random input: a seeded file of random presses, drags and
# page turns for `hideaway --window WxH --events FILE`, VmRSS sampled every 0.1 s.
#   bench/window_memory.sh [WxH] [TICKS] [SEED]   (defaults 1024x768, 14400 = 10 minutes, 1)
# Prints the peak and the last sample in MB. Runs on the display in DISPLAY, or under xvfb-run
# when there is none. Uses build/hideaway (HIDEAWAY=... for another).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
size="${1:-1024x768}" ticks="${2:-14400}" seed="${3:-1}"
program="${HIDEAWAY:-$top/build/hideaway}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
w="${size%x*}" h="${size#*x}"

# From tick 160 (the book laid out): every 6 to 60 ticks a page turn either way, a tap, or a
# drag of 3 to 12 moves, anywhere in the window.
python3 - "$w" "$h" "$ticks" "$seed" > "$work/events.txt" <<'PY'
import random, sys
w, h, ticks, seed = map(int, sys.argv[1:])
r = random.Random(seed)
t = 160
while t < ticks:
    k = r.random()
    if k < 0.3:
        print(t, "press", "forward.butt" if r.random() < 0.7 else "rewindbutt.butt")
    elif k < 0.6:
        x, y = r.randrange(w), r.randrange(h)
        print(t, "mouse down", x, y)
        print(t + 1, "mouse up", x, y)
    else:
        x, y = r.randrange(w), r.randrange(h)
        print(t, "mouse down", x, y)
        n = r.randint(3, 12)
        for i in range(1, n + 1):
            x = min(w - 1, max(0, x + r.randint(-80, 80)))
            y = min(h - 1, max(0, y + r.randint(-60, 60)))
            print(t + i, "mouse move", x, y)
        print(t + n + 1, "mouse up", x, y)
    t += r.randint(6, 60) + 14
print(ticks, "quit")
PY

if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 2560x1600x24" "$program" --window "$size" --events "$work/events.txt" \
    > "$work/out.txt" 2>&1 &
else
  "$program" --window "$size" --events "$work/events.txt" > "$work/out.txt" 2>&1 &
fi
launcher=$!
peak=0 last=0
# The program itself (under xvfb-run, its child).
pid=""
for _ in $(seq 100); do
  pid="$(ps -eo pid=,args= | awk -v f="$work/events.txt" 'index($0, f) && $2 ~ /hideaway$/ {print $1; exit}')"
  [ -n "$pid" ] && break
  sleep 0.05
done
while [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; do
  kb="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
  if [ -n "$kb" ]; then
    last=$kb
    [ "$kb" -gt "$peak" ] && peak=$kb
  fi
  sleep 0.1
done
wait "$launcher" || true
awk -v p="$peak" -v l="$last" -v s="$size" -v t="$ticks" \
  'BEGIN { printf "window %s, %d ticks of random input: peak %.0f MB, last %.0f MB\n", s, t, p / 1024, l / 1024 }'
