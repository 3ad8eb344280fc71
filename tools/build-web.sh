#!/usr/bin/env bash
# Builds the book as a static web site with emscripten: BUILD/site holds index.html, the page's
# script, hideaway-web.js and .wasm, the book's font and content/ as it is (BUILD defaults to
# build-web/). Serve it with `python3 -m http.server -d BUILD/site 8000` and open
# http://localhost:8000/. Also builds BUILD/hideaway-runner.js, the scenario runner for node.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$top/build-web}")"
site="$build/site"
for tool in emcmake em++ node; do
  command -v "$tool" >/dev/null || { echo "build-web: $tool is missing (apt-get install emscripten)"; exit 1; }
done
# emscripten's tools need acorn and friends from Debian's node modules, whatever node runs them.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S "$top/web" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${HIDEAWAY_JOBS:-$(nproc)}"

rm -rf "$site"
mkdir -p "$site/fonts"
cp "$top"/web/site/*.html "$top"/web/site/*.js "$site/"
cp "$build/hideaway-web.js" "$build/hideaway-web.wasm" "$build/hideaway-mixer.wasm" "$site/"
cp -r "$top/content" "$site/content"
for font in /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf \
            /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do
  if [ -f "$font" ]; then cp "$font" "$site/fonts/book.otf"; break; fi
done
# The list of content files the page loads into the book's file system.
(cd "$site/content" && find . -type f | sed 's|^\./||' | sort |
  python3 -c 'import json, sys; print(json.dumps([l.rstrip("\n") for l in sys.stdin]))') \
  > "$site/content-files.json"
echo "build-web: the site is in $site ($(du -sh "$site" | cut -f1))"
