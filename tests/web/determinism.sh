#!/usr/bin/env bash
# Every scenario of tests/scenarios/ through the native runner and through the runner compiled to
# WebAssembly under node: the printed lines, the exit code and the WAV of the mix must be the
# same byte for byte. Scenarios on the real book also dump a few root fields at their end, so
# that a run that only checks expectations still shows its state.
# Usage: determinism.sh NATIVE_HIDEAWAY RUNNER_JS
set -uo pipefail
native="$(realpath "$1")"
runner="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
count=0
for scn in "$top"/tests/scenarios/*.scn; do
  name="$(basename "$scn" .scn)"
  flags=()
  first="$(head -n 1 "$scn")"
  if [[ "$first" == "# flags: "* ]]; then read -r -a flags <<< "${first#\# flags: }"; fi
  script="$work/$name.scn"
  cp "$scn" "$script"
  if [[ " ${flags[*]-} " != *" --content "* ]]; then
    printf '\ndump root:setNow root:blopper root:goX root:muteAll cam1.cam2:x cam1.cam2:frame soundbank:frame global:volume\n' >> "$script"
  fi
  for side in native web; do
    cmd=("$native")
    [ "$side" = web ] && cmd=(node "$runner" --content "$top/content")
    (cd "$top/tests/scenarios" &&
      "${cmd[@]}" --script "$script" "${flags[@]}" --audio-out "$work/$name.$side.wav" \
        > "$work/$name.$side.out" 2>&1; echo "exit $?" >> "$work/$name.$side.out")
  done
  count=$((count + 1))
  if ! diff -u "$work/$name.native.out" "$work/$name.web.out"; then
    echo "FAIL $name: the printed lines differ"
    failed=1
  elif ! cmp -s "$work/$name.native.wav" "$work/$name.web.wav"; then
    echo "FAIL $name: the WAV files differ ($(cmp "$work/$name.native.wav" "$work/$name.web.wav" 2>&1 | head -1))"
    failed=1
  else
    echo "same: $name ($(wc -l < "$work/$name.web.out") lines, $(stat -c %s "$work/$name.web.wav") bytes of WAV)"
  fi
done
if [ "$count" -eq 0 ]; then echo "no scenarios found"; exit 1; fi
exit $failed
