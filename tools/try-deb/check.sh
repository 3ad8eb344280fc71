#!/bin/sh
# Inside the clean root, after `apt-get install ./hideaway_*.deb`: the installed program, run
# as a user would start it (no --content), headless.
set -eu
cd /tmp/check
command -v hideaway >/dev/null || { echo "check: no hideaway on PATH" >&2; exit 1; }
test -f /usr/share/hideaway/content/book.json || { echo "check: no installed book" >&2; exit 1; }
test -f /usr/share/icons/hicolor/scalable/apps/hideaway.svg || { echo "check: no icon" >&2; exit 1; }
# A hint is a failure here too.
out="$(desktop-file-validate /usr/share/applications/hideaway.desktop)"
[ -z "$out" ] || { echo "$out" >&2; exit 1; }

# The runner: a page turned, its dump as expected, and a frame drawn with the installed fonts.
hideaway --script turn.scn > turn.out
diff -u turn.expected turn.out
test -s turned.png

# The window under SDL's offscreen driver: the book opens, draws and quits.
printf '150 shot window.png\n151 quit\n' > events.txt
env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  hideaway --events events.txt
test -s window.png
echo "check: installed program ran the book"
