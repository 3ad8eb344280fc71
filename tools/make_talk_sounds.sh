#!/usr/bin/env bash
# Makes the spoken lines that the talk clips carry on their own frames (the mouths without a
# sound bank voice) into content/sounds/talk/, and lists their lengths in ticks in
# content/sounds/talk/talk.tsv. Then run tools/make_talk_content.py to lay talk.json out to
# the new lengths.
#
#   tools/make_talk_sounds.sh
#   tools/make_talk_sounds.sh --check   # fail unless the committed lines are what it makes
#
# The plumbing (say, encode, sox helpers) is make_sounds.sh's; the same rules hold: 48 kHz
# mono Ogg Vorbis, a whole number of ticks, byte-identical on every run. Every line peaks at
# -3 dBFS, so the encoded file never clips.
set -euo pipefail

# shellcheck source=make_sounds.sh
source "$(dirname "${BASH_SOURCE[0]}")/make_sounds.sh"
mkdir -p "$OUT/talk"

# speak NAME VOICE PITCH SPEED WORDS effects...: make_sounds.sh's say, with headroom before
# the resampler and the effects, so that no step on the way clips either.
speak() {
	local o=$1 v=$2 p=$3 s=$4 words=$5; shift 5
	espeak-ng -v "$v" -p "$p" -s "$s" -w "$W/${o}_es.wav" "$words"
	sx "$W/${o}_es.wav" "${FLT[@]}" "$W/${o}_v.wav" gain -8 rate -v $RATE \
		silence 1 0.01 -53d reverse silence 1 0.01 -53d reverse "$@"
	fx "${o}_v" "$o" pad 0.04 0.1
}

# talk_out NAME SRC: a line of 1.5 to 5 seconds
talk_out() { encode "$1" "talk/$1.ogg" "$2" no -3 1.5 5; }

# line MONSTER NN WORDS: says WORDS in MONSTER's voice as MONSTER_talkNN
line() {
	local o="$1_talk$2" words=$3
	case $1 in
	# Quick and high, with a twitchy little nose in it.
	bunny) speak "$o" en+f4 75 175 "$words" pitch 300 highpass 200 pad 0 0.2 reverb 10 50 20 ;;
	# Slow and purring.
	cat) speak "$o" en+f2 45 130 "$words" pitch 120 tremolo 28 25 lowpass 5000 pad 0 0.2 reverb 15 50 20 ;;
	# The three drawers: squeaky, gruff and whispering, all in a wooden box.
	chest1) speak "$o" en+m4 80 160 "$words" pitch 450 highpass 250 pad 0 0.25 reverb 30 30 10 ;;
	chest2) speak "$o" en+croak 40 150 "$words" pitch -150 overdrive 4 20 lowpass 4000 pad 0 0.25 reverb 30 30 10 ;;
	chest3) speak "$o" en+female_whisper 60 140 "$words" pitch 200 pad 0 0.25 reverb 30 30 10 ;;
	# Deep, among the coats.
	closet) speak "$o" en+m7 35 145 "$words" pitch -300 lowpass 3500 pad 0 0.4 reverb 45 70 40 ;;
	# Gruff and warm by the fire.
	dog) speak "$o" en+m3 30 150 "$words" pitch -350 overdrive 5 15 bass +4 lowpass 4000 pad 0 0.3 reverb 20 60 30 ;;
	# A big booming door.
	door) speak "$o" en+m1 25 140 "$words" pitch -500 bass +6 lowpass 3000 pad 0 0.5 reverb 50 50 60 ;;
	# Bubbly, in a bowl of water.
	fish) speak "$o" en+f3 70 160 "$words" pitch 250 tremolo 11 40 lowpass 4500 pad 0 0.3 reverb 35 40 50 ;;
	# An old reader, slow and dry.
	newspaper) speak "$o" en+grandpa 40 125 "$words" pitch -150 highpass 150 lowpass 5000 pad 0 0.2 reverb 10 60 15 ;;
	# Soft and leafy.
	plant) speak "$o" en+f1 65 140 "$words" pitch 200 chorus 0.7 0.8 45 0.3 2.5 2 -t pad 0 0.3 reverb 20 60 30 ;;
	*) echo "make_talk_sounds: no voice for $1" >&2; exit 1 ;;
	esac
	talk_out "$o" "$o"
}

talk_main() {
	line bunny 01 "Hop hop! You found my burrow under the rug!"
	line bunny 02 "I like carrots. And rugs. Mostly rugs."
	line bunny 03 "Shh! I am hiding from the vacuum cleaner."
	line bunny 04 "Wiggle wiggle! That's my nose saying hello."

	line cat 01 "Mrrow. Oh, it's you. Pet me, please."
	line cat 02 "Purr. I was having a lovely nap."
	line cat 03 "Meow! Did somebody say fish?"

	line chest1 01 "Ta-da! The top drawer is my favorite room."
	line chest1 02 "I fold the socks. Well, I sit on the socks."
	line chest1 03 "Knock knock! Oh, you already opened it."
	line chest1 04 "Hello! Have you seen my other sock?"

	line chest2 01 "Grr! Just kidding. Hello there!"
	line chest2 02 "It's dark in here, but I brought my grin."
	line chest2 03 "Ooh, fresh air! Thank you!"
	line chest2 04 "I'm the middle one. The middle one is the best."

	line chest3 01 "Psst. Down here. The bottom drawer."
	line chest3 02 "I keep the mittens safe. All the mittens."
	line chest3 03 "Whisper it. We're playing hide and seek."
	line chest3 04 "Oh! You found me first. You win!"

	line closet 01 "Welcome to my closet. Mind the coats!"
	line closet 02 "I try on every hat. This one is my best."
	line closet 03 "Boo! Ha ha, did I scare you? Just a little?"
	line closet 04 "It's cozy in here, between the sweaters."

	line dog 01 "Woof! Warm toes, warm nose. Hello!"
	line dog 02 "I keep the fire company. It likes me."
	line dog 03 "Sniff, sniff. Is that a cookie?"
	line dog 04 "Ruff! Scratch behind my ears, please."

	line door 01 "Good evening! Who is knocking at my door?"
	line door 02 "Come in, come in! Wipe your feet."
	line door 03 "I'm the door monster. I open, and I close."
	line door 04 "The forest is dark out there. Stay in with me!"

	line fish 01 "Blub blub! Hello from my little bowl."
	line fish 02 "I swam around twenty times today. Blub!"
	line fish 03 "Bubbles! Do you like my bubbles?"
	line fish 04 "Glub. Tap the glass gently, please."

	line newspaper 01 "Ahem. I was reading the funny pages."
	line newspaper 02 "It says here: monster found behind newspaper!"
	line newspaper 03 "Oh my. Would you like the crossword?"
	line newspaper 04 "Hmm, hmm. The weather says: cozy tonight."

	line plant 01 "Hello! I'm growing. Slowly. Very slowly."
	line plant 02 "Water me, please. Just a little sprinkle."
	line plant 03 "Leaves up! Leaves down! I'm dancing."
	line plant 04 "The sun went to bed, so I'm awake."

	{
		printf 'name\tfile\tticks\tloop\n'
		printf '%s\n' "${TSV_ROWS[@]}"
	} >"$OUT/talk/talk.tsv"

	local bytes=0 row file
	for row in "${TSV_ROWS[@]}"; do
		IFS=$'\t' read -r _ file _ _ <<<"$row"
		bytes=$(( bytes + $(stat -c %s "$OUT/$file") ))
	done
	echo "make_talk_sounds: ${#TSV_ROWS[@]} lines, $bytes bytes in $OUT/talk"
	(( bytes <= 2 * 1024 * 1024 )) || { echo "make_talk_sounds: lines exceed 2 MiB" >&2; exit 1; }
}

talk_main
if (( CHECK )); then check_made make_talk_sounds; fi
