#!/usr/bin/env bash
# Builds the book as a static web site with emscripten: BUILD/site holds index.html, the page's
# scripts, hideaway-web.js and .wasm, the book's font, content/ as it is, the web app manifest
# and its icons, the service worker, and next to each file that compresses a .gz and (with
# Debian's brotli) a .br, for a server that sends them as they are (BUILD defaults to
# build-web/). Serve it as the README says. Also builds BUILD/hideaway-runner.js, the scenario
# runner for node.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$top/build-web}")"
site="$build/site"
for tool in emcmake em++ node; do
  command -v "$tool" >/dev/null || { echo "build-web: $tool is missing (apt-get install emscripten)"; exit 1; }
done
command -v rsvg-convert >/dev/null ||
  { echo "build-web: rsvg-convert is missing (apt-get install librsvg2-bin)"; exit 1; }
# emscripten's tools need acorn and friends from Debian's node modules, whatever node runs them.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S "$top/web" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${HIDEAWAY_JOBS:-$(nproc)}"

rm -rf "$site"
mkdir -p "$site/fonts" "$site/icons"
cp "$top"/web/site/*.html "$top"/web/site/*.js "$top"/web/site/*.webmanifest "$site/"
cp "$build/hideaway-web.js" "$build/hideaway-web.wasm" "$build/hideaway-mixer.wasm" "$site/"
cp -r "$top/content" "$site/content"
for font in /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf \
            /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do
  if [ -f "$font" ]; then cp "$font" "$site/fonts/book.otf"; break; fi
done
# The icons: one drawing, rasterised at the sizes a home screen asks for.
cp "$top/web/site/icon.svg" "$site/icons/icon.svg"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$top/web/site/icon.svg" -o "$site/icons/icon-$size.png"
done
rsvg-convert -w 512 -h 512 "$top/web/site/icon-maskable.svg" -o "$site/icons/maskable-512.png"

# The content the cover waits for, in one file (the sounds stay single files).
python3 "$top/tools/web_pack.py" "$site"
# The list of the site's files the page loads and the service worker keeps, with their sizes
# and digests, and the site's version: a digest of them all. (web/site/loader.js reads it.)
python3 "$top/tools/web_listing.py" "$site" > "$site/site-files.json"
version="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["version"])' "$site/site-files.json")"
sed -i "s/@SITE_VERSION@/$version/" "$site/sw.js"

# Precompressed copies, for a server that sends them with their Content-Encoding.
find "$site" -type f \( -name '*.html' -o -name '*.js' -o -name '*.json' -o -name '*.svg' \
     -o -name '*.wasm' -o -name '*.otf' -o -name '*.webmanifest' -o -name '*.scn' -o -name '*.tsv' -o -name '*.pack' \) |
  while read -r f; do
    gzip -9 -n -k -f "$f"
    if command -v brotli >/dev/null; then brotli -q 11 -k -f "$f"; fi
  done
echo "build-web: the site is in $site ($(du -sh --exclude='*.gz' --exclude='*.br' "$site" | cut -f1)), version $version"
