#!/usr/bin/env bash
# Shoots every stop of the book at the three device sizes, shut and with each piece of
# furniture pulled open, and lays the shots out on contact sheets, so that everything a child
# sees can be looked at at once.
#
#   tools/contact_sheet.sh [--tour] [--build DIR] [OUT]
#
# OUT is build/contact-sheet unless given; DIR (build/ unless given) holds the built hideaway
# and hideaway_contact_sheet.
#
# The shots follow the guided tour's steps (content/tour.scn), run through the scenario runner
# at 1024x768, 1136x640 and 960x640 (the --device ipad, iphone5 and ipod windows): one shot when
# the camera has settled at a stop, one with each piece of furniture held open, and, for a
# character that walks in, one as it first shows and one halfway, and one of each tapped
# character reacting. A piece of furniture or a
# walker added to the tour is shot too, with no change here.
# OUT gets sheet.png (every row), stopNN.png (the rows of one stop: easier to look at) and the
# shots themselves under ipad/, iphone5/, ipod/. With --tour it also runs the tour itself at
# 1024x768 and makes tour.png of every 24th of its frames (one each 3 s), with the frame number.
# Needs the built program and the sheet tool (cmake --build build); no display.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build"
tour=0
out="$top/build/contact-sheet"
while [ $# -gt 0 ]; do
  case "$1" in
    --tour) tour=1; shift ;;
    --build) build="$2"; shift 2 ;;
    -*) echo "usage: tools/contact_sheet.sh [--tour] [--build DIR] [OUT]" >&2; exit 2 ;;
    *) out="$1"; shift ;;
  esac
done
program="$build/hideaway"
sheet="$build/hideaway_contact_sheet"
for p in "$program" "$sheet"; do
  [ -x "$p" ] || { echo "contact_sheet: build first ($p)" >&2; exit 1; }
done
mkdir -p "$out"
steps="$out/steps.scn"
labels="$out/labels.tsv"

# The tour's steps with a shot after each settling of the camera, each furniture held open
# (the expect that follows its drag) and each walker as it walks in; the tour's own named
# shots (the README's pictures) are taken under the sheet's names. labels.tsv: shot file, its stop, what it shows.
awk -v labels="$labels" '
  function shot(what) {
    n++
    name = sprintf("%02d-%03d.png", stop, n)
    print "shot " name
    print name "\t" stop "\t" what > labels
  }
  # First pass: the walkers of each stop (the clips the tour waits for on their frame 130).
  NR == FNR {
    if ($0 ~ /^press forward\.butt/) s++
    if ($0 ~ /^wait [0-9]+ until .*:frame == 130$/) { p = $4; sub(/:frame$/, "", p); walker[s] = p }
    next
  }
  /^shot / { shot("tour shot " $2); next }
  { print }
  /^press forward\.butt/ {
    stop++
    # A walker walks in as the camera arrives: just after it shows (frame 30) and halfway.
    if (stop in walker) {
      print "wait 900 until " walker[stop] ":frame >= 31"; shot(walker[stop] " walks in (31)")
      print "wait 300 until " walker[stop] ":frame >= 80"; shot(walker[stop] " halfway (80)")
    }
  }
  /^wait [0-9]+ until .*:frame == 130$/ { shot(walker[stop] " standing") }
  /^wait [0-9]+ until cam1\.cam2:x near root:goX/ { print "tick 24"; shot("settled") }
  /^expect .*:frame == [0-9]+$/ && held { path = $2; sub(/:frame$/, "", path); shot(path " open"); held = 0 }
  /^expect / && tapped { print "tick 40"; shot(tapped " tapped"); tapped = "" }
  /^tap / { tapped = $2; sub(/\.button1$/, "", tapped) }
  /^drag / { held = 1 }
  /^touch end / { held = 0 }
  BEGIN { stop = 1; s = 1 }
' "$top/content/tour.scn" "$top/content/tour.scn" > "$steps"

devices="ipad:1024x768 iphone5:1136x640 ipod:960x640"
for d in $devices; do
  name="${d%%:*}" size="${d#*:}"
  mkdir -p "$out/$name"
  SDL_AUDIODRIVER=dummy "$program" --script "$steps" --screen "$size" --fullscreen "$size" \
    --shots "$out/$name" > "$out/$name/dump.txt" ||
    { echo "contact_sheet: the steps stopped at $name ($out/$name/dump.txt)" >&2; exit 1; }
done

# One row per shot: the three devices side by side.
all="$out/sheet.tsv"
: > "$all"
rm -f "$out"/stop*.tsv
while IFS=$'\t' read -r file stop what; do
  row="stop $stop: $what"
  for d in $devices; do row+=$'\t'"${d%%:*}=$out/${d%%:*}/$file"; done
  echo "$row" >> "$all"
  echo "$row" >> "$out/stop$(printf %02d "$stop").tsv"
done < "$labels"
"$sheet" "$out/sheet.png" 360 "$all"
for list in "$out"/stop*.tsv; do "$sheet" "${list%.tsv}.png" 480 "$list"; done

if [ "$tour" = 1 ]; then
  rm -rf "$out/tour"
  SDL_AUDIODRIVER=dummy "$program" --tour "$out/tour" --window 1024x768 > /dev/null
  list="$out/tour.tsv" row="" i=0
  : > "$list"
  for f in "$out"/tour/frame*.png; do
    i=$((i + 1))
    [ $((i % 24)) = 1 ] || continue
    row+=$'\t'"$(basename "$f" .png)=$f"
    if [ $(((i / 24) % 6)) = 5 ]; then echo "tour$row" >> "$list"; row=""; fi
  done
  [ -z "$row" ] || echo "tour$row" >> "$list"
  "$sheet" "$out/tour.png" 240 "$list"
fi
echo "contact_sheet: $out/sheet.png, $out/stop01.png .. (shots in $out/ipad, iphone5, ipod)"
