#!/usr/bin/env bash
# Makes sounds/tone.ogg: one second of a 440 Hz sine at half scale, mono, 48 kHz. A whole
# number of cycles, so that it loops without a seam and its level is the same in every tick.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -n -r 48000 -c 1 -b 16 "$tmp/tone.wav" synth 1 sine 440 vol 0.5
oggenc -Q -q 6 --serial 440 -o sounds/tone.ogg "$tmp/tone.wav"
