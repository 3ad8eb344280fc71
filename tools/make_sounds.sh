#!/usr/bin/env bash
# Regenerates every effect, ambient loop and voice line of the book into
# content/sounds/ (narration/ is recorded separately and left alone).
#
# Only Debian tools: sox, espeak-ng, oggenc (vorbis-tools).
#   tools/make_sounds.sh            # rebuild everything
#   tools/make_sounds.sh --check    # make it all in a scratch folder; fail unless every
#                                   # committed file is what it makes, byte for byte
#
# Rules every clip here obeys, because the engine depends on them:
#   * Ogg Vorbis, 48000 Hz; mono, except the forest bed which is stereo.
#   * Length is a whole number of ticks (24 ticks/s at 48 kHz = 2000 frames).
#   * Loops wrap seamlessly: musical loops fold their ringing tail back onto
#     their head, noise beds are crossfaded into themselves.
#   * Byte-identical on every run: sox runs in repeatable mode (-R), our own
#     random numbers come from a seeded generator below, and oggenc gets a
#     fixed stream serial per file.
# sounds.tsv is rewritten with the length of every clip in ticks.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SOUNDS="$ROOT/content/sounds"
OUT="$SOUNDS"
CHECK=0
if [[ ${1:-} == --check ]]; then
	CHECK=1
	OUT=$(mktemp -d)/sounds
fi
RATE=48000
TICK=2000
QUALITY=3

for tool in sox soxi espeak-ng oggenc awk cksum; do
	command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing" >&2; exit 1; }
done

W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
mkdir -p "$OUT/voices"
export LC_ALL=C

# ---------------------------------------------------------------------------
# Plumbing. Every intermediate clip lives in $W as NAME.wav, 32-bit float so
# that nothing is dithered or rounded until the final encode.
# ---------------------------------------------------------------------------
FLT=(-b 32 -e floating-point)

sx() { sox -R -V2 "$@"; }

# gen NAME synth-and-effects...   (mono, from nothing)
gen() { local o=$1; shift; sx -n -r $RATE -c 1 "${FLT[@]}" "$W/$o.wav" "$@"; }
# gen2 NAME synth-and-effects...  (stereo, from nothing)
gen2() { local o=$1; shift; sx -n -r $RATE -c 2 "${FLT[@]}" "$W/$o.wav" "$@"; }
# fx IN OUT effects...
fx() { local i=$1 o=$2; shift 2; sx "$W/$i.wav" "${FLT[@]}" "$W/$o.wav" "$@"; }
# silence NAME SAMPLES [CHANNELS]
silence() { sx -n -r $RATE -c "${3:-1}" "${FLT[@]}" "$W/$1.wav" trim 0 "${2}s"; }
# len NAME -> length in samples
len() { soxi -s "$W/$1.wav"; }

# mix OUT IN[*VOL]...   sum at unit gain (sox -m would otherwise divide)
mix() {
	local o=$1 a=() s v; shift
	for s in "$@"; do
		v=1; if [[ $s == *\** ]]; then v=${s##*\*}; s=${s%\**}; fi
		a+=(-v "$v" "$W/$s.wav")
	done
	if (( $# == 1 )); then fx "${s}" "$o" vol "$v"; return; fi
	sx -m "${a[@]}" "${FLT[@]}" "$W/$o.wav"
}

# cat OUT IN...   join end to end
cat_() { local o=$1 a=() s; shift; for s in "$@"; do a+=("$W/$s.wav"); done; sx "${a[@]}" "${FLT[@]}" "$W/$o.wav"; }

# place OUT MINLEN CUE...   CUE = NAME@OFFSET[*VOL], OFFSET in seconds or Ns samples
# Lays clips on a timeline. The result is at least MINLEN long and keeps any
# tail ringing past it, so loops can fold that tail back (see wrap).
place() {
	local o=$1 total=$2 cue nm off v k=0 parts=() a=(); shift 2
	silence "${o}_base" "$total" "$(soxi -c "$W/${1%@*}.wav")"
	for cue in "$@"; do
		v=1; if [[ $cue == *\** ]]; then v=${cue##*\*}; cue=${cue%\**}; fi
		nm=${cue%@*}; off=${cue##*@}
		a+=(-v "$v" "|sox -R -V1 $W/$nm.wav -p pad $off")
		if (( ${#a[@]} >= 60 )); then
			sx -m -v 1 "$W/${o}_base.wav" "${a[@]}" "${FLT[@]}" "$W/${o}_p$k.wav"
			parts+=("${o}_p$k"); k=$((k + 1)); a=()
		fi
	done
	if (( ${#a[@]} )); then
		sx -m -v 1 "$W/${o}_base.wav" "${a[@]}" "${FLT[@]}" "$W/${o}_p$k.wav"
		parts+=("${o}_p$k")
	fi
	mix "$o" "${parts[@]}"
}

# fit IN OUT SAMPLES   trim or pad with silence to an exact length
fit() {
	local n; n=$(len "$1")
	if (( n >= $3 )); then fx "$1" "$2" trim 0 "${3}s"; else fx "$1" "$2" pad 0 "$(( $3 - n ))s"; fi
}

# wrap IN OUT L [LEAD]   fold everything past L back onto the start. For
# material whose events all start before L this is exactly what endless
# looping of a length-L clip sounds like, so the seam is inaudible. LEAD
# samples from the end are moved to the front, so the clip starts just before
# the first downbeat instead of on its attack.
wrap() {
	local n; n=$(len "$1")
	(( n <= 2 * $3 )) || { echo "make_sounds: tail of $1 longer than the loop" >&2; exit 1; }
	fit "$1" "${2}_head" "$3"
	if (( n > $3 )); then
		fx "$1" "${2}_tail" trim "${3}s"
		mix "${2}_fold" "${2}_head" "${2}_tail"
	else
		fx "${2}_head" "${2}_fold"
	fi
	local lead=${4:-0}
	if (( lead > 0 )); then
		fx "${2}_fold" "${2}_end" trim "$(( $3 - lead ))s"
		fx "${2}_fold" "${2}_start" trim 0 "$(( $3 - lead ))s"
		cat_ "$2" "${2}_end" "${2}_start"
	else
		fx "${2}_fold" "$2"
	fi
}

# xloop IN OUT L X   for noise beds: needs L+X samples of material; the X
# samples after L are equal-power crossfaded into the first X, and the loop
# starts at X, so the wrap from the end back to the start is continuous.
xloop() {
	local n; n=$(len "$1")
	(( n >= $3 + $4 )) || { echo "make_sounds: $1 too short to crossfade" >&2; exit 1; }
	fx "$1" "${2}_body" trim "${4}s" "$(( $3 - $4 ))s"
	fx "$1" "${2}_in" trim 0 "${4}s" fade q "${4}s"
	fx "$1" "${2}_out" trim "${3}s" "${4}s" fade q 0 "${4}s" "${4}s"
	mix "${2}_join" "${2}_in" "${2}_out"
	cat_ "$2" "${2}_body" "${2}_join"
}

# A seeded generator so that "random" variation is the same on every run.
SEED=20240611
# rnd N -> RND in [0, N)
rnd() { SEED=$(( (SEED * 1103515245 + 12345) % 2147483648 )); RND=$(( (SEED >> 8) % $1 )); }
# calc EXPR -> decimal result (bash has no floating point)
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# note NAME -> semitones from A4 (C4 = -9), for sox's %N frequency notation
note() {
	local l=${1:0:1} r=${1:1} b acc=0
	case $l in C) b=-9 ;; D) b=-7 ;; E) b=-5 ;; F) b=-4 ;; G) b=-2 ;; A) b=0 ;; B) b=2 ;; esac
	case $r in \#*) acc=1; r=${r:1} ;; b*) acc=-1; r=${r:1} ;; esac
	echo $(( b + acc + 12 * (r - 4) ))
}

# score RENDERER STEP VOL TOKEN...   TOKEN = NOTE[+NOTE...]:STEPS[:FLAG] or r:STEPS
# Calls "RENDERER SEMITONES STEPS FLAG" per note (it sets RENDERED to the clip
# name) and appends the placements to PLACES. SCORE_POS carries over between
# calls so long pieces can be written bar by bar.
PLACES=()
SCORE_POS=0
score() {
	local r=$1 step=$2 v=$3 tok notes steps flag n; shift 3
	for tok in "$@"; do
		IFS=: read -r notes steps flag <<<"$tok"
		if [[ $notes != r ]]; then
			IFS=+ read -ra ns <<<"$notes"
			for n in "${ns[@]}"; do
				"$r" "$(note "$n")" "$steps" "${flag:-}"
				PLACES+=("$RENDERED@${SCORE_POS}s*$v")
			done
		fi
		SCORE_POS=$(( SCORE_POS + steps * step ))
	done
}

# ---------------------------------------------------------------------------
# Output: encode, check and list.
# ---------------------------------------------------------------------------
TSV_ROWS=()

# encode NAME FILE SRC LOOP PEAK_DB [MIN_S MAX_S]
# One-shots get a short fade-out so they end on silence, then are padded up
# to whole ticks; loops must already be whole ticks and are left untouched
# apart from level.
encode() {
	local name=$1 file=$2 src=$3 loop=$4 peak=$5 min=${6:-0} max=${7:-60} n ticks serial got
	if [[ $loop == yes ]]; then
		n=$(len "$src")
		(( n % TICK == 0 )) || { echo "make_sounds: loop $name is $n samples, not whole ticks" >&2; exit 1; }
		fx "$src" "${src}_lvl" gain -n "$peak"
	else
		# nothing below 20 Hz is wanted, and the noise beds leave a little DC
		fx "$src" "${src}_f" highpass 20 gain -n "$peak" fade h 48s -0 480s
		n=$(len "${src}_f")
		ticks=$(( (n + TICK - 1) / TICK ))
		min=$(awk "BEGIN { printf \"%d\", $min * $RATE / $TICK + 0.999 }")
		(( ticks >= min )) || ticks=$min
		fx "${src}_f" "${src}_lvl" pad 0 "$(( ticks * TICK - n ))s"
	fi
	n=$(len "${src}_lvl")
	awk "BEGIN { exit !($n <= $max * $RATE) }" || { echo "make_sounds: $name is longer than ${max}s" >&2; exit 1; }
	sx "$W/${src}_lvl.wav" -b 24 -t wavpcm "$W/${src}_enc.wav"
	serial=$(printf '%s' "$file" | cksum | cut -d' ' -f1)
	oggenc -Q -q "$QUALITY" -s $(( serial % 2147483647 )) -o "$OUT/$file" "$W/${src}_enc.wav"
	got=$(soxi -s "$OUT/$file")
	(( got == n )) || { echo "make_sounds: $file decodes to $got samples, expected $n" >&2; exit 1; }
	[[ $(soxi -r "$OUT/$file") == "$RATE" ]] || { echo "make_sounds: $file is not $RATE Hz" >&2; exit 1; }
	if [[ $loop == yes ]]; then seam_check "$OUT/$file"; fi
	TSV_ROWS+=("$name	$file	$(( n / TICK ))	$loop")
}

# seam_check FILE: the jump from the last sample back to the first must look
# like any other step in the clip, not like a click. Checked on the decoded
# file, since that is what the book plays.
seam_check() {
	sox "$1" -t dat - | awk -v ch="$(soxi -c "$1")" -v f="$1" '
		/^;/ { next }
		{
			n++
			for (c = 1; c <= ch; c++) {
				v = $(c + 1)
				if (n == 1) first[c] = v; else { d = v - last[c]; sq[c] += d * d }
				last[c] = v
			}
		}
		END {
			for (c = 1; c <= ch; c++) {
				jump = last[c] - first[c]; if (jump < 0) jump = -jump
				typical = sqrt(sq[c] / (n - 1))
				if (jump > 4 * typical + 0.001) {
					printf "make_sounds: %s clicks at the loop point (channel %d: %.4f, typical step %.4f)\n", f, c, jump, typical > "/dev/stderr"
					exit 1
				}
			}
		}'
}

# one-shot effect: fx_out NAME SRC [PEAK_DB]
fx_out() { encode "$1" "$1.ogg" "$2" no "${3:--3}" 0.6 2.5; }
# voice line: voice_out NAME SRC
voice_out() { encode "$1" "voices/$1.ogg" "$2" no -1 1.5 5; }
# loop: loop_out NAME SRC [PEAK_DB]
loop_out() { encode "$1" "$1.ogg" "$2" yes "${3:--3}"; }

# ===========================================================================
# Loops
# ===========================================================================

# --- field01: music box waltz ----------------------------------------------
# 3/4 at 120 bpm: an eighth is 12000 samples, a bar 1.5 s, 8 bars = 12 s.

# One comb tooth: a sine with a quickly fading bright partial two octaves up,
# struck and left to ring.
tine() {
	RENDERED=tine_${1/-/m}
	[[ -f $W/$RENDERED.wav ]] && return
	local ring=76800 env
	env=$(calc "$RATE / $ring")
	gen "${RENDERED}_a" synth ${ring}s sine "%$1" synth exp amod "$env" 0 0 0 20
	gen "${RENDERED}_b" synth ${ring}s sine "%$(( $1 + 24 ))" synth exp amod "$env" 0 0 0 70
	gen "${RENDERED}_c" synth ${ring}s sine "%$(( $1 + 12 ))" synth exp amod "$env" 0 0 0 40
	mix "${RENDERED}_m" "${RENDERED}_a*0.6" "${RENDERED}_b*0.2" "${RENDERED}_c*0.15"
	fx "${RENDERED}_m" "$RENDERED" fade h 96s -0 4800s
}

make_field01() {
	local E=12000 L=576000
	PLACES=(); SCORE_POS=0
	# melody, in eighths
	score tine $E 0.22 \
		E5:2 G5:2 C6:2   B5:3 A5:1 G5:2   A5:2 F5:2 A5:2   G5:6 \
		E5:2 G5:2 C6:2   D6:3 C6:1 B5:2   A5:2 B5:2 D6:2   C6:6
	# oom-pah-pah underneath
	SCORE_POS=0
	score tine $E 0.13 \
		C4:2 G4+E4:2 G4+E4:2   G3:2 D4+B3:2 D4+B3:2   F3:2 C4+A3:2 C4+A3:2   C4:2 G4+E4:2 G4+E4:2 \
		C4:2 G4+E4:2 G4+E4:2   G3:2 D4+B3:2 D4+B3:2   F3:2 C4+A3:2 G3:1 B3:1 C4:2 G3:2 C4:2
	place f01_dry $L "${PLACES[@]}"
	# a small room around the box
	fx f01_dry f01_raw pad 0 48000s reverb 35 60 40
	wrap f01_raw f01 $L 2400
	loop_out field01 f01 -4
}

# --- field02acid: the monster's record player ------------------------------
# 120 bpm sixteenths (6000 samples), four bars = 8 s.

# One bass step: a sawtooth through a resonant low-pass whose cutoff falls
# during the note. sox filters cannot sweep, so the note is rendered at four
# cutoffs and crossfaded from bright to dark with triangular windows that sum
# to one; accented steps start brighter and ring harder.
acid() {
	RENDERED=acid_${1/-/m}_$2$3
	[[ -f $W/$RENDERED.wav ]] && return
	local n=$(( $2 * 6000 * 3 / 4 )) q=5 cut=(1300 800 500 320) t k parts=()
	[[ $3 == a ]] && { q=9; cut=(3200 1700 900 450); }
	t=(0 $(( n / 8 )) $(( n / 3 )) $(( n * 2 / 3 )))
	for k in 0 1 2 3; do
		gen "${RENDERED}_$k" synth ${n}s sawtooth "%$1" gain -15 lowpass -2 "${cut[$k]}" "${q}q"
	done
	fx "${RENDERED}_0" "${RENDERED}_w0" trim 0 "${t[1]}s" fade t 0 -0 "${t[1]}s"
	for k in 1 2; do
		fx "${RENDERED}_$k" "${RENDERED}_w$k" trim "${t[$((k - 1))]}s" "$(( t[k + 1] - t[k - 1] ))s" \
			fade t "$(( t[k] - t[k - 1] ))s" -0 "$(( t[k + 1] - t[k] ))s" pad "${t[$((k - 1))]}s"
	done
	fx "${RENDERED}_3" "${RENDERED}_w3" trim "${t[2]}s" fade t "$(( t[3] - t[2] ))s" pad "${t[2]}s"
	mix "${RENDERED}_m" "${RENDERED}_w0" "${RENDERED}_w1" "${RENDERED}_w2" "${RENDERED}_w3"
	fx "${RENDERED}_m" "$RENDERED" fade h 96s -0 480s
}

# a soft round kick and a tiny closed hat for the groove underneath
drum() {
	RENDERED=drum_$3
	[[ -f $W/$RENDERED.wav ]] && return
	case $3 in
	k) gen "$RENDERED" synth 0.22 sine 110:42 synth exp amod 4.5 0 0 0 25 fade h 48s -0 0.03 ;;
	h) gen "$RENDERED" synth 0.04 whitenoise gain -6 highpass 7000 synth exp amod 25 0 0 0 30 fade 0 -0 0.005 ;;
	esac
}

make_field02() {
	local S=6000 L=384000
	PLACES=(); SCORE_POS=0
	score acid $S 1 \
		A1:1:a A2:1 A1:1 r:1   C2:1:a A1:1 D2:1 A2:1:a   A1:1 r:1 E2:1 A1:1:a   G2:1 A1:1 C3:1:a A2:1 \
		A1:1:a A2:1 A1:1 r:1   C2:1:a A1:1 D2:1 A2:1:a   A1:1 r:1 E2:1 A1:1:a   G2:1 A1:1 C3:1:a A2:1 \
		F1:1:a F2:1 F1:1 r:1   A1:1:a F1:1 C2:1 F2:1:a   F1:1 r:1 C2:1 F1:1:a   E2:1 F1:1 A2:1:a G2:1 \
		G1:1:a G2:1 G1:1 r:1   B1:1 G1:1 D2:1:a G2:1     E1:1:a E2:1 G#1:1 B1:1:a E2:1 G#2:1:a B2:1 E2:1
	place f02_bass $L "${PLACES[@]}"
	# a little grit makes the resonance squelch
	fx f02_bass f02_sq overdrive 8 30 gain -6
	PLACES=(); SCORE_POS=0
	local bar
	for bar in 1 2 3 4; do
		score drum $S 0.5 A4:2:k A4:2:h A4:2:k A4:2:h A4:2:k A4:2:h A4:2:k A4:1:h A4:1:h
	done
	place f02_drums $L "${PLACES[@]}"
	mix f02_dry f02_sq f02_drums*0.6
	fx f02_dry f02_raw pad 0 24000s reverb 20 70 20
	wrap f02_raw f02 $L 2400
	loop_out field02acid f02 -4
}

# --- field04videogame: toy video game tune ---------------------------------
# 144 bpm sixteenths (5000 samples), eight bars = 13.33 s.

# chip VOICE: pulse lead, thin pulse arpeggio, triangle bass and noise drums,
# each gated a little short of its step like the old sound chips. Narrow
# pulses sit off centre, so they are shifted back to keep the mix free of DC.
chip() {
	RENDERED=chip_${CHIP}_${1/-/m}_$2
	[[ -f $W/$RENDERED.wav ]] && return
	local n=$(( $2 * 5000 ))
	case $CHIP in
	lead) gen "$RENDERED" synth $(( n * 7 / 8 ))s square "%$1" 0 0 25 gain -6 dcshift 0.25 fade h 48s -0 240s ;;
	arp) gen "$RENDERED" synth $(( n * 3 / 4 ))s square "%$1" 0 0 12.5 gain -6 dcshift 0.375 fade h 48s -0 240s ;;
	bass) gen "$RENDERED" synth $(( n * 7 / 8 ))s triangle "%$1" gain -3 fade h 48s -0 240s ;;
	kick) gen "$RENDERED" synth 0.09 square 160:50 gain -6 synth exp amod 11 0 0 0 20 fade 0 -0 240s ;;
	snare) gen "$RENDERED" synth 0.12 whitenoise gain -6 bandpass 2500 1.2o synth exp amod 8 0 0 0 20 fade 0 -0 240s ;;
	hat) gen "$RENDERED" synth 0.03 whitenoise gain -6 highpass 8000 fade 0 -0 240s ;;
	esac
}

make_field04() {
	local S=5000 L=640000 bar chord
	PLACES=()
	CHIP=lead; SCORE_POS=0
	score chip $S 0.35 \
		E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 C6:4 \
		A5:2 C6:2 E6:2 C6:2 A5:2 B5:2 C6:4 \
		F5:2 A5:2 C6:2 A5:2 D6:3 C6:1 A5:4 \
		G5:2 B5:2 D6:2 B5:2 G5:4 r:4 \
		E6:2 D6:2 C6:2 D6:2 E6:4 G6:4 \
		E6:2 D6:2 C6:2 B5:2 A5:4 C6:4 \
		A5:2 C6:2 F6:2 E6:2 D6:2 C6:2 A5:4 \
		B5:2 C6:2 D6:4 G5:2 A5:2 B5:4
	CHIP=arp; SCORE_POS=0
	local arps=("C5:1 E5:1 G5:1 C6:1" "A4:1 C5:1 E5:1 A5:1" "F4:1 A4:1 C5:1 F5:1" "G4:1 B4:1 D5:1 G5:1")
	for bar in 0 1 2 3 0 1 2 3; do
		read -ra chord <<<"${arps[$bar]}"
		score chip $S 0.13 "${chord[@]}" "${chord[@]}" "${chord[@]}" "${chord[@]}"
	done
	CHIP=bass; SCORE_POS=0
	for bar in C3 A2 F2 G2 C3 A2 F2 G2; do
		local lo=$bar hi=${bar:0:1}$(( ${bar:1} + 1 ))
		score chip $S 0.5 "$lo:2" "$hi:2" "$lo:2" "$hi:2" "$lo:2" "$hi:2" "$lo:2" "$hi:2"
	done
	for bar in 1 2 3 4 5 6 7 8; do
		CHIP=kick; SCORE_POS=$(( (bar - 1) * 16 * S )); score chip $S 0.5 A4:8 A4:8
		CHIP=snare; SCORE_POS=$(( (bar - 1) * 16 * S )); score chip $S 0.3 r:4 A4:8 A4:4
		CHIP=hat; SCORE_POS=$(( (bar - 1) * 16 * S )); score chip $S 0.15 r:2 A4:4 A4:4 A4:4 A4:2
	done
	place f04_dry $L "${PLACES[@]}"
	# a toy speaker: soft top end
	fx f04_dry f04_raw gain -3 lowpass 5000 lowpass 7000
	wrap f04_raw f04 $L 2400
	loop_out field04videogame f04 -4
}

# --- field05clock: grandfather clock, exactly 4 s --------------------------
# escapement click: a noise snap, a short metallic ring and the wooden case
clock_beat() { # NAME PING1 PING2 BODY
	gen "$1_snap" synth 0.006 whitenoise gain -9 bandpass 3200 1o fade 0 -0 0.004
	gen "$1_ring" synth 0.08 sine "$2" synth 0.08 sine mix "$3" synth exp amod 12.5 0 0 0 30
	gen "$1_body" synth 0.12 sine "$4" synth exp amod 8.3 0 0 0 25 fade h 0.002
	mix "$1_m" "$1_snap" "$1_ring*0.35" "$1_body*0.5"
	fx "$1_m" "$1" fade 0 -0 0.01
}

make_field05() {
	local L=192000
	clock_beat tick 2150 3420 430
	clock_beat tock 1780 2890 360
	place f05_dry $L tick@0 tock@1 "tick@2*0.95" "tock@3*0.97"
	fx f05_dry f05_raw pad 0 48000s reverb 45 40 25
	wrap f05_raw f05 $L 2400
	loop_out field05clock f05 -6
}

# --- forest: night forest bed, 16 s, stereo --------------------------------
# Every slow modulation runs a whole number of cycles per 16 s, so once the
# noise itself is crossfaded the bed has no seam at all.

# cricket NAME PITCH PERIOD_SAMPLES REPEATS SWELL_HZ: three quick pulses, again and again
cricket() {
	gen "$1_c" synth 0.1 sine "$2" synth sine amod 31 0 75 synth sine amod 31 0 75 fade h 0.004 -0 0.015 gain -6
	fx "$1_c" "$1" pad 0 "$(( $3 - 4800 ))s" repeat "$(( $4 - 1 ))" tremolo "$5" 70
}

# owl NAME: "hoo ... hu-hu-hoooo", soft and far away
owl() {
	gen "$1_1" synth 0.42 sine 392:370 synth 0.42 sine mix 784:740 fade q 0.07 -0 0.2
	gen "$1_2" synth 0.14 sine 400:385 fade q 0.03 -0 0.08
	gen "$1_3" synth 0.75 sine 405:360 synth 0.75 sine mix 810:720 tremolo 5.5 25 fade q 0.08 -0 0.45
	place "$1_dry" 96000 "$1_1@0" "$1_2@0.9*0.8" "$1_2@1.15*0.8" "$1_3@1.4"
	fx "$1_dry" "$1" lowpass 1500 gain -6
}

make_forest() {
	local L=768000 X=96000
	# wind: two independent channels of deep noise, a breathier gust band,
	# and a faint leafy hiss, each swelling at its own slow rate
	gen2 fo_deep synth $(( L + X ))s brownnoise brownnoise gain -12 highpass 60 lowpass 600 tremolo 0.0625 45
	gen2 fo_gust synth $(( L + X ))s pinknoise pinknoise gain -12 bandpass 800 1.2o tremolo 0.1875 85
	gen2 fo_leaf synth $(( L + X ))s pinknoise pinknoise gain -12 highpass 2500 lowpass 6500 tremolo 0.125 90
	mix fo_wind_raw fo_deep fo_gust*0.5 fo_leaf*0.12
	xloop fo_wind_raw fo_wind $L $X

	cricket fo_c1 4400 38400 20 0.125
	cricket fo_c2 4750 48000 16 0.0625
	cricket fo_c3 4100 30720 25 0.1875
	owl fo_owl1
	fx fo_c1 fo_c1s remix 1v0.8 1v0.25
	fx fo_c2 fo_c2s remix 1v0.2 1v0.6
	fx fo_c3 fo_c3s remix 1v0.2 1v0.2
	fx fo_owl1 fo_owl1s remix 1v0.7 1v0.4
	fx fo_owl1 fo_owl2s remix 1v0.25 1v0.45
	place fo_ev_dry $L fo_c1s@0 fo_c2s@17760s fo_c3s@9000s fo_owl1s@5 "fo_owl2s@12.5*0.6"
	fx fo_ev_dry fo_ev_raw pad 0 96000s reverb 60 50 100 100 20
	wrap fo_ev_raw fo_ev $L 2400

	mix fo_all fo_wind fo_ev*0.5
	loop_out forest fo_all -6
}

# ===========================================================================
# Furniture and other one-shot effects
# ===========================================================================
# Building blocks. Noise from sox -R is the same sequence on every call, so
# each noisy block starts at its own seeded offset into it.

# noise NAME TYPE DURATION effects...
noise() {
	local o=$1 kind=$2 d=$3; shift 3
	rnd 96000
	gen "$o" synth "$(calc "$d + $RND / $RATE")" "$kind" trim "${RND}s" gain -9 "$@"
}

# creak NAME DURATION RATE_FROM RATE_TO RESONANCE... : wood stick-slip. A
# buzz whose rate wanders (slow noise frequency-modulates it) rung through a
# few body resonances.
creak() {
	local o=$1 d=$2 f0=$3 f1=$4 eq=() f; shift 4
	for f in "$@"; do eq+=(equalizer "$f" 5q 12); done
	rnd 96000
	gen "$o" synth "$(calc "$d + $RND / $RATE")" brownnoise trim "${RND}s" lowpass 25 gain -n -2 \
		synth "$d" sawtooth fmod "$f0/$f1" gain -20 highpass 180 "${eq[@]}" lowpass 3200 lowpass 4500 fade q 0.08 -0 0.15
}

# squeak NAME DURATION FROM TO : a spring or hinge: a bright tone bending
# up and back, with a buzzy edge
squeak() {
	gen "$1" synth "$2" sawtooth "$3:$4" gain -18 bandpass "$4" 1.5o equalizer "$3" 2q 6 lowpass 4500 \
		bend 0,250,"$(calc "$2 * 0.4")" 0,-350,"$(calc "$2 * 0.5")" fade q 0.02 -0 "$(calc "$2 * 0.4")"
}

# thud NAME DURATION FREQ : something soft and heavy landing
thud() {
	gen "$1_t" synth "$2" sine "$3:$(( $3 * 2 / 5 ))" synth exp amod "$(calc "1 / $2")" 0 0 0 25 fade h 0.002
	noise "$1_n" brownnoise "$2" lowpass "$(( $3 * 4 ))" synth exp amod "$(calc "1.4 / $2")" 0 0 0 35
	mix "$1" "$1_t*0.5" "$1_n*0.4"
}

# knock NAME FREQ : a short hollow wooden tok
knock() {
	gen "$1_a" synth 0.09 sine "$2" synth 0.09 sine mix "$(( $2 * 27 / 10 ))" synth exp amod 11 0 0 0 35
	noise "$1_n" whitenoise 0.012 bandpass "$(( $2 * 3 ))" 1o fade 0 -0 0.01
	mix "$1" "$1_a" "$1_n*0.6"
}

# click NAME FREQ : a small metal latch or catch
click() {
	noise "$1_n" whitenoise 0.004 highpass 2500 fade 0 -0 0.003
	gen "$1_r" synth 0.05 sine "$2" synth 0.05 sine mix "$(( $2 * 23 / 10 ))" synth exp amod 20 0 0 0 40
	mix "$1" "$1_n" "$1_r*0.4"
}

# slide NAME DURATION CENTRE JUDDER_HZ : a wooden drawer runner. Band noise
# with a judder from the runner catching, over a low rumble of the box.
slide() {
	noise "$1_f" pinknoise "$2" bandpass "$3" 1.2o tremolo "$4" 60 tremolo "$(calc "$4 * 0.37")" 40
	noise "$1_r" brownnoise "$2" lowpass 250 tremolo "$(calc "$4 * 0.5")" 50
	mix "$1_m" "$1_f" "$1_r*0.6"
	fx "$1_m" "$1" fade q "$(calc "$2 * 0.25")" -0 "$(calc "$2 * 0.3")"
}

# scrape NAME DURATION RING... : metal dragged on metal, a few sharp rings
# over gritty noise
scrape() {
	local o=$1 d=$2 parts=() f k=0; shift 2
	noise "${o}_g" whitenoise "$d" bandpass 3000 1.5o tremolo 23 70 tremolo 9 50
	for f in "$@"; do
		noise "${o}_$k" whitenoise "$d" bandpass "$f" 40q gain 14 tremolo "$(( 11 + k * 4 ))" 60
		parts+=("${o}_$k*0.5"); k=$((k + 1))
	done
	mix "${o}_m" "${o}_g" "${parts[@]}"
	fx "${o}_m" "$o" fade q 0.05 -0 "$(calc "$d * 0.4")"
}

# rustle NAME DURATION COUNT LOW HIGH LONGEST_MS : many little crinkles
# scattered over DURATION, band-limited to LOW..HIGH Hz
rustle() {
	local o=$1 d=$2 count=$3 lo=$4 hi=$5 longest=$6 i cues=() ms at v dms
	dms=$(awk "BEGIN { printf \"%d\", $d * 1000 }")
	for (( i = 0; i < count; i++ )); do
		rnd "$longest"; ms=$(( RND + 4 ))
		noise "${o}_$i" whitenoise "$(calc "$ms / 1000")" highpass "$lo" lowpass "$hi" fade q 0.002 -0 "$(calc "$ms / 2000")"
		rnd $(( dms - ms )); at=$RND
		rnd 70; v=$(calc "0.3 + $RND / 100")
		cues+=("${o}_$i@$(calc "$at / 1000")*$v")
	done
	place "$o" 4800 "${cues[@]}"
}

# rattle NAME DURATION COUNT : beads or toys shaken inside something
rattle() {
	local o=$1 d=$2 count=$3 i cues=() at v f dms
	dms=$(awk "BEGIN { printf \"%d\", $d * 1000 }")
	for (( i = 0; i < count; i++ )); do
		rnd 3000; f=$(( 2500 + RND ))
		gen "${o}_$i" synth 0.02 sine "$f" synth exp amod 50 0 0 0 40 gain -6 fade h 0.0008
		rnd "$dms"; at=$RND
		rnd 60; v=$(calc "0.4 + $RND / 100")
		cues+=("${o}_$i@$(calc "$at / 1000")*$v")
	done
	place "$o" 4800 "${cues[@]}"
}

# boing NAME DURATION FREQ : a springy toy. Its pitch wobbles fast and deep
# and settles as it rings; sox cannot sweep pitch like that, so the samples
# come straight from awk.
boing() {
	awk -v n="$(awk "BEGIN { printf \"%d\", $2 * $RATE }")" -v sr=$RATE -v f="$3" 'BEGIN {
		pi = 3.14159265358979; ph = 0
		printf "; Sample Rate %d\n; Channels 1\n", sr
		for (i = 0; i < n; i++) {
			t = i / sr
			ph += 2 * pi * (f * (1 + 0.25 * t) + 0.4 * f * exp(-3 * t) * sin(2 * pi * 13 * t)) / sr
			a = exp(-4 * t) * (1 - exp(-600 * t))
			printf "%.7f %.6f\n", t, 0.4 * a * (sin(ph) + 0.3 * sin(2 * ph))
		}
	}' >"$W/$1.dat"
	sx "$W/$1.dat" "${FLT[@]}" "$W/$1.wav" fade 0 "$2" 0.05
}

# grunt NAME : a small friendly "wuff", a buzzy voice through an "oo" mouth
grunt() {
	gen "$1_v" synth 0.26 sawtooth 150:95 gain -18 lowpass 1800 equalizer 320 2q 10 equalizer 850 3q 8 \
		overdrive 6 10 fade q 0.03 -0 0.16
	noise "$1_b" pinknoise 0.12 bandpass 700 1o fade q 0.01 -0 0.1
	mix "$1" "$1_v" "$1_b*0.4"
}

# room IN OUT : the same small room around every piece of furniture
room() { fx "$1" "$2" pad 0 0.35 reverb 22 60 35 40; }

make_footsteps() {
	local i
	for i in 1 2 3; do
		noise "fs_p$i" brownnoise 0.13 lowpass $(( 300 + i * 60 )) fade q 0.012 -0 0.1
		gen "fs_t$i" synth 0.12 sine 75:45 synth exp amod 8 0 0 0 25 fade h 0.005
		noise "fs_s$i" pinknoise 0.05 bandpass 900 1o fade q 0.005 -0 0.04
		mix "fs_$i" "fs_p$i" "fs_t$i*0.8" "fs_s$i*0.25"
	done
	place fs_dry 4800 fs_1@0.02 "fs_2@0.36*0.85" "fs_3@0.70*0.7"
	fx fs_dry fs_raw pad 0 0.1 reverb 15 70 30
	fx_out footsteps fs_raw -4
}

make_bed() {
	# the blanket lifting, with the springs answering
	noise bd_sw pinknoise 0.9 lowpass 1600 highpass 120 fade q 0.3 -0 0.45
	squeak bd_s1 0.16 900 1350
	squeak bd_s2 0.14 1000 1500
	squeak bd_s3 0.18 850 1250
	creak bd_cr 0.5 35 60 380 900 1900
	place bd_dry 4800 bd_sw@0 bd_s1@0.08 "bd_s2@0.38*0.8" "bd_s3@0.7*0.6" "bd_cr@0.2*0.5"
	room bd_dry bd
	fx_out bed bd

	thud bdc_t 0.35 90
	squeak bdc_s 0.15 800 1200
	creak bdc_cr 0.35 40 30 380 900
	noise bdc_sw pinknoise 0.4 lowpass 1200 fade q 0.05 -0 0.3
	place bdc_dry 4800 "bdc_sw@0*0.6" bdc_t@0.12 "bdc_s@0.18*0.5" "bdc_cr@0.25*0.4"
	room bdc_dry bdc
	fx_out bedclose bdc
}

make_chests() {
	# three drawers that each run differently
	slide ch1_s 0.75 1100 17
	knock ch1_k 180
	place ch1_dry 4800 ch1_s@0 "ch1_k@0.7*0.7"
	room ch1_dry ch1
	fx_out chest ch1

	slide ch2_s 0.65 1500 24
	rattle ch2_r 0.5 14
	knock ch2_k 220
	place ch2_dry 4800 ch2_s@0 "ch2_r@0.15*0.5" "ch2_k@0.6*0.6"
	room ch2_dry ch2
	fx_out chest2 ch2

	# a sticky one: it catches twice and creaks
	slide ch3_a 0.3 850 12
	slide ch3_b 0.45 800 14
	creak ch3_c 0.3 50 80 450 1200
	knock ch3_k 160
	place ch3_dry 4800 ch3_a@0 "ch3_c@0.25*0.5" ch3_b@0.42 "ch3_k@0.85*0.6"
	room ch3_dry ch3
	fx_out chest3 ch3

	slide chc_s 0.25 1200 20
	thud chc_t 0.25 120
	knock chc_k 200
	rattle chc_r 0.2 6
	place chc_dry 4800 "chc_s@0*0.8" chc_t@0.22 "chc_k@0.22*0.8" "chc_r@0.25*0.35"
	room chc_dry chc
	fx_out chestclose chc
}

make_closet() {
	creak cl_cr 1.1 60 140 480 1100 2400
	squeak cl_sq 0.35 700 1050
	noise cl_air pinknoise 0.8 lowpass 900 fade q 0.3 -0 0.4
	place cl_dry 4800 cl_cr@0 "cl_sq@0.55*0.5" "cl_air@0.35*0.4"
	room cl_dry cl
	fx_out closet cl

	noise clc_air pinknoise 0.3 lowpass 900 fade q 0.15 -0 0.15
	knock clc_k 240
	click clc_c 2600
	place clc_dry 4800 "clc_air@0*0.5" clc_k@0.26 "clc_c@0.29*0.8"
	room clc_dry clc
	fx_out closetclose clc
}

make_dog() {
	# the fireplace grate dragged aside, and whoever sleeps there grumbles
	scrape dg_sc 0.7 1230 2710 4150
	knock dg_k 300
	grunt dg_g
	place dg_dry 4800 dg_sc@0 "dg_k@0.68*0.5" "dg_g@0.8*1.3"
	room dg_dry dg
	fx_out dog dg

	scrape dgc_sc 0.4 1310 2560 3920
	gen dgc_ring synth 0.5 sine 1870 synth 0.5 sine mix 3110 synth exp amod 2 0 0 0 35 fade h 0.002
	knock dgc_k 260
	place dgc_dry 4800 dgc_sc@0 "dgc_k@0.38*0.7" "dgc_ring@0.38*0.25"
	room dgc_dry dgc
	fx_out dogclose dgc
}

make_door() {
	# the big front door: slow, low groan that rises into a hinge squeal
	creak dr_lo 1.7 28 55 300 700 1500
	creak dr_hi 0.9 120 220 900 1900 3100
	noise dr_air pinknoise 1.5 lowpass 500 fade q 0.6 -0 0.8
	place dr_dry 4800 dr_lo@0 "dr_hi@0.7*0.45" "dr_air@0.3*0.5"
	room dr_dry dr
	fx_out door dr

	thud drc_t 0.5 70
	knock drc_k 130
	click drc_c1 2200
	click drc_c2 2900
	noise drc_air pinknoise 0.35 lowpass 700 fade q 0.2 -0 0.15
	place drc_dry 4800 "drc_air@0*0.6" drc_t@0.3 "drc_k@0.3*0.8" "drc_c1@0.34*0.6" "drc_c2@0.44*0.5"
	fx drc_dry drc pad 0 0.5 reverb 40 50 60 40
	fx_out doorclose drc
}

make_newspaper() {
	rustle np_r 1.0 70 1500 9000 30
	noise np_sw pinknoise 1.0 highpass 800 lowpass 5000 tremolo 5 60 fade q 0.2 -0 0.4
	mix np_dry np_r np_sw*0.3
	room np_dry np
	fx_out newspaper np

	# folding: a few sharp creases and the pages patted flat
	rustle npc_r 0.45 22 2000 10000 14
	noise npc_sw pinknoise 0.3 highpass 600 lowpass 3500 fade q 0.1 -0 0.15
	noise npc_pat brownnoise 0.08 lowpass 900 fade 0 -0 0.06
	place npc_dry 4800 npc_r@0 "npc_sw@0.3*0.5" "npc_pat@0.55*0.8"
	room npc_dry npc
	fx_out newspaperclose npc
}

make_plant() {
	rustle pl_r 0.9 45 2500 8000 70
	noise pl_sw pinknoise 0.9 highpass 2000 lowpass 7000 tremolo 7 70 fade q 0.2 -0 0.4
	scrape pl_pot 0.45 880 1740 2950
	noise pl_grit brownnoise 0.45 bandpass 600 1o tremolo 17 60 fade q 0.05 -0 0.2
	place pl_dry 4800 pl_r@0 "pl_sw@0*0.25" "pl_pot@0.35*0.35" "pl_grit@0.35*0.6"
	room pl_dry pl
	fx_out plant pl

	rustle plc_r 0.5 25 2500 8000 60
	knock plc_k 420
	noise plc_grit brownnoise 0.2 bandpass 600 1o fade q 0.03 -0 0.1
	place plc_dry 4800 plc_r@0 "plc_grit@0.35*0.5" "plc_k@0.5*0.8"
	room plc_dry plc
	fx_out plantclose plc
}

make_stairs() {
	# a loose stair board pulled out, grumbling as it goes
	slide st_s 0.8 700 13
	creak st_cr 0.9 35 75 260 640 1500
	knock st_k 150
	place st_dry 4800 st_s@0.05 "st_cr@0*0.8" "st_k@0.85*0.6"
	room st_dry st
	fx_out stairs st
}

make_ball() {
	boing bl_b 0.8 230
	rattle bl_r 0.6 24
	knock bl_k 500
	place bl_dry 4800 "bl_k@0*0.6" bl_b@0.02 "bl_r@0.1*0.6" "bl_k@0.45*0.35" "bl_k@0.7*0.2"
	room bl_dry bl
	fx_out ball bl

	boing blc_b 0.5 180
	rattle blc_r 0.35 12
	knock blc_k 460
	place blc_dry 4800 blc_b@0 "blc_r@0.05*0.5" "blc_k@0.3*0.5" "blc_k@0.48*0.3" "blc_k@0.6*0.15"
	room blc_dry blc
	fx_out ballclose blc
}

# ===========================================================================
# Voice lines
# ===========================================================================
# say NAME VOICE PITCH SPEED WORDS effects...
# espeak-ng speaks the words, the silence around them is cut, then the
# effects turn the speaker into its monster.
say() {
	local o=$1 v=$2 p=$3 s=$4 words=$5; shift 5
	espeak-ng -v "$v" -p "$p" -s "$s" -w "$W/${o}_es.wav" "$words"
	sx "$W/${o}_es.wav" "${FLT[@]}" "$W/${o}_v.wav" rate -v $RATE \
		silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse "$@"
	# a breath of room before the first word, and time for the effects' tails
	fx "${o}_v" "$o" pad 0.04 0.1
}

# Sleepy, gentle, under the bed: slow, low and soft at the edges.
bedmonster() {
	say "bedmonster_talk$1" en+m3 30 150 "$2" pitch -450 lowpass 3500 bass +4 pad 0 0.3 reverb 20 70 30
	voice_out "bedmonster_talk$1" "bedmonster_talk$1"
}
# Shy, on the stairs: a small voice with a little nervous quiver.
stairmonster() {
	say "stairmonster_talk$1" en+m2 60 140 "$2" pitch -250 tremolo 6 15 lowpass 5000 pad 0 0.3 reverb 15 60 25
	voice_out "stairmonster_talk$1" "stairmonster_talk$1"
}
# Bouncy and giggly, in the ball: quick, high and a bit doubled.
monstertalk() {
	say "monstertalk_talk$1" en+f5 80 170 "$2" pitch 250 chorus 0.7 0.8 40 0.4 3 2 -s pad 0 0.2 reverb 10 50 20
	voice_out "monstertalk_talk$1" "monstertalk_talk$1"
}
# The big kind mother: deep, warm and unhurried.
mommy() {
	say "mommy_talk$1" en+f2 35 160 "$2" pitch -400 bass +5 lowpass 4500 pad 0 0.35 reverb 30 60 50
	voice_out "mommy_talk$1" "mommy_talk$1"
}

# What everyone says (keep in step with the calls below):
#   bedmonster_talk01    "Oh! You found me. I was just keeping your toes warm."
#   bedmonster_talk02    "Mmm. Five more minutes. It's so cozy under here."
#   bedmonster_talk03    "Shh. I was dreaming about a giant cookie."
#   bedmonster_talk04    "Yawn! Is it morning already? I lined up your slippers."
#   stairmonster_talk01  "Oh! Um, hello. I was just counting the stairs."
#   stairmonster_talk02  "Please don't look. Okay, you can look. Hi!"
#   stairmonster_talk03  "I'm a little bit shy. But I like your socks."
#   stairmonster_talk04  "Up and down, up and down. Stairs are my favorite."
#   monstertalk_talk01   "Boing! Hee hee! You found my bouncy house!"
#   monstertalk_talk02   "Again, again! Roll me around!"
#   monstertalk_talk03   "Hee hee hee! That tickles!"
#   monstertalk_talk04   "I can bounce higher than the ceiling. Well, almost."
#   monstertalk_talk05   "Wheee! Catch me if you can!"
#   mommy_talk01         "Hello, sweetheart! Have you seen my little ones?"
#   mommy_talk02         "Peek under the bed and in the drawers. They love to hide!"
#   mommy_talk03         "There you all are! Thank you for finding my little ones."
#   mommy_talk04         "Come along, everyone. Out to the garden for a moonlight picnic!"
#   cuckoo_talk01        "Cuckoo! Cuckoo!"
#   cuckoo02_talk01      "Cuckoo!"
make_voices() {
	bedmonster 01 "Oh! You found me. I was just keeping your toes warm."
	bedmonster 02 "Mmm. Five more minutes. It's so cozy under here."
	bedmonster 03 "Shh. I was dreaming about a giant cookie."
	bedmonster 04 "Yawn! Is it morning already? I lined up your slippers."

	stairmonster 01 "Oh! Um, hello. I was just counting the stairs."
	stairmonster 02 "Please don't look. Okay, you can look. Hi!"
	stairmonster 03 "I'm a little bit shy. But I like your socks."
	stairmonster 04 "Up and down, up and down. Stairs are my favorite."

	monstertalk 01 "Boing! Hee hee! You found my bouncy house!"
	monstertalk 02 "Again, again! Roll me around!"
	monstertalk 03 "Hee hee hee! That tickles!"
	monstertalk 04 "I can bounce higher than the ceiling. Well, almost."
	monstertalk 05 "Wheee! Catch me if you can!"

	# 01-02 are said near the child's bedroom early on, 03-04 by the garden
	# at the end of the book.
	mommy 01 "Hello, sweetheart! Have you seen my little ones?"
	mommy 02 "Peek under the bed and in the drawers. They love to hide!"
	mommy 03 "There you all are! Thank you for finding my little ones."
	mommy 04 "Come along, everyone. Out to the garden for a moonlight picnic!"

	# The clock bird: a bright little voice with the wooden box around it.
	say cuckoo_talk01 en+f3 99 150 "Cuckoo! Cuckoo!" pitch 300 highpass 300 pad 0 0.3 reverb 25 40 15
	voice_out cuckoo_talk01 cuckoo_talk01
	say cuckoo02_talk01 en+f3 90 160 "Cuckoo!" pitch 350 highpass 300 pad 0 0.3 reverb 25 40 15
	voice_out cuckoo02_talk01 cuckoo02_talk01
}

# ===========================================================================
main() {
	make_bed
	make_chests
	make_closet
	make_dog
	make_door
	make_newspaper
	make_plant
	make_stairs
	make_ball
	make_footsteps
	make_forest
	make_field01
	make_field02
	make_field04
	make_field05
	make_voices

	{
		printf 'name\tfile\tticks\tloop\n'
		printf '%s\n' "${TSV_ROWS[@]}"
	} >"$OUT/sounds.tsv"

	# the whole set ships inside the app, keep it small
	local bytes=0 row file
	for row in "${TSV_ROWS[@]}"; do
		IFS=$'\t' read -r _ file _ _ <<<"$row"
		bytes=$(( bytes + $(stat -c %s "$OUT/$file") ))
	done
	echo "make_sounds: ${#TSV_ROWS[@]} clips, $bytes bytes in $OUT"
	(( bytes <= 3 * 1024 * 1024 )) || { echo "make_sounds: sounds exceed 3 MiB" >&2; exit 1; }
}

# --check: every file made into the scratch folder must equal the committed one.
check_made() {
	local name=$1 made stale=()
	while IFS= read -r made; do
		cmp -s "$OUT/$made" "$SOUNDS/$made" || stale+=("content/sounds/$made")
	done < <(cd "$OUT" && find . -type f | sed 's|^\./||' | sort)
	rm -rf "$(dirname "$OUT")"
	if (( ${#stale[@]} )); then
		echo "$name: out of date (run tools/$name.sh): ${stale[*]}" >&2
		exit 1
	fi
}

# sourcing the file only defines the helpers
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
	main
	if (( CHECK )); then check_made make_sounds; fi
fi
