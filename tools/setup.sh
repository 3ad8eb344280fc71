#!/usr/bin/env bash
# Installs the Debian packages the book needs (as root), or says which apt-get line to run,
# then configures and builds into build/. Sourced by run-book.sh and run-tests.sh;
# HIDEAWAY_TARGETS names what to build (run-book.sh: the program alone), everything unless set.
set -euo pipefail

HIDEAWAY_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev librsvg2-dev
  libcairo2-dev libvorbis-dev libstb-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-comic-neue fonts-dejavu-core python3 python3-jsonschema)

# ./run-tests.sh also builds and tests the book for the web (tests/web/): emscripten, chromium,
# brotli and rsvg-convert for the site's precompressed files and icons, and npm for the test
# driver and the static server.
if [ "${HIDEAWAY_WEB:-0}" = 1 ]; then HIDEAWAY_PACKAGES+=(emscripten chromium brotli librsvg2-bin); fi
# HIDEAWAY_SOUND_TOOLS=1 also installs what the sound tools need to make the book's sounds
# again (tools/make_narration.py, make_sounds.sh, make_talk_sounds.sh): festival and its voice,
# sox, espeak-ng and vorbis-tools (oggenc). With them the tests also check that the committed
# narration is what make_narration.py makes. The book builds, runs and tests without them.
if [ "${HIDEAWAY_SOUND_TOOLS:-0}" = 1 ]; then
  HIDEAWAY_PACKAGES+=(festival festvox-us-slt-hts sox espeak-ng vorbis-tools)
fi

missing=()
for p in "${HIDEAWAY_PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ "${HIDEAWAY_WEB:-0}" = 1 ] && ! command -v npm >/dev/null; then missing+=(npm); fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Run this, then try again:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
fi

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHIDEAWAY_WERROR="${HIDEAWAY_WERROR:-OFF}" >/dev/null
targets=()
for t in ${HIDEAWAY_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$top/build" -j "$(nproc)" "${targets[@]}"
if [ "${HIDEAWAY_WEB:-0}" = 1 ] && { [ ! -d "$top/tests/web/node_modules/puppeteer-core" ] ||
                                   [ ! -d "$top/tests/web/node_modules/http-server" ]; }; then
  (cd "$top/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
