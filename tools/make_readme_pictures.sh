#!/usr/bin/env bash
# Makes README.md's pictures again: runs the guided tour's steps (content/tour.scn) at 1024x768
# through the scenario runner and copies its named shots (its `shot NAME.png` lines) into
# docs/images/. Needs the built program (./run-book.sh or cmake --build build first); no display
# is needed. A test (ReadmePictures in tests/app/) makes them into a scratch folder with --into
# and fails when they are no longer what docs/images holds.
#   tools/make_readme_pictures.sh [--into DIR] [--program PATH]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$top/build/hideaway"
into="$top/docs/images"
while [ $# -gt 0 ]; do
  case "$1" in
    --into) into="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    *) echo "usage: tools/make_readme_pictures.sh [--into DIR] [--program PATH]" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "make_readme_pictures: build the book first ($program)" >&2; exit 1; }
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
# The tour's own steps and size; the runner draws its shots as the tour does, without the
# frames between them.
SDL_AUDIODRIVER=dummy "$program" --script "$top/content/tour.scn" --screen 1024x768 \
  --fullscreen 1024x768 --shots "$shots" >/dev/null
mkdir -p "$into"
names=$(sed -n 's/^shot \([A-Za-z0-9_-]*\.png\)$/\1/p' "$top/content/tour.scn")
[ -n "$names" ] || { echo "make_readme_pictures: content/tour.scn names no shot" >&2; exit 1; }
for name in $names; do
  cp "$shots/$name" "$into/$name"
  echo "$into/$name"
done
