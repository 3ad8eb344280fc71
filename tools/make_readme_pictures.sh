#!/usr/bin/env bash
# Makes README.md's pictures again: runs the guided tour (content/tour.scn) at 1024x768 and
# copies its named shots (its `shot NAME.png` lines) into docs/images/. Needs the built program
# (./run-book.sh or cmake --build build first); no display is needed.
#   tools/make_readme_pictures.sh
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$top/build/hideaway"
[ -x "$program" ] || { echo "make_readme_pictures: build the book first ($program)" >&2; exit 1; }
tour="$(mktemp -d)"
trap 'rm -rf "$tour"' EXIT
SDL_AUDIODRIVER=dummy "$program" --tour "$tour" --window 1024x768 >/dev/null
mkdir -p "$top/docs/images"
shots=$(sed -n 's/^shot \([A-Za-z0-9_-]*\.png\)$/\1/p' "$top/content/tour.scn")
[ -n "$shots" ] || { echo "make_readme_pictures: content/tour.scn names no shot" >&2; exit 1; }
for name in $shots; do
  cp "$tour/$name" "$top/docs/images/$name"
  echo "docs/images/$name"
done
