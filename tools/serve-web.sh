#!/usr/bin/env bash
# Serves the built web site as a host should: npm's http-server sending the build's .br and .gz
# files with their Content-Encoding, application/wasm for the book's code, and no caching past a
# visit (the page's service worker keeps the site for offline reading itself).
# Usage: tools/serve-web.sh [SITE_DIR] [PORT]   (defaults build-web/site and 8000)
# The server is installed into tests/web/node_modules with the browser tests' packages.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="${1:-$top/build-web/site}"
port="${2:-8000}"
[ -f "$site/index.html" ] || { echo "serve-web: no site in $site (run tools/build-web.sh)"; exit 1; }
server="$top/tests/web/node_modules/http-server/bin/http-server"
if [ ! -f "$server" ]; then
  command -v npm >/dev/null || { echo "serve-web: npm is missing (apt-get install npm)"; exit 1; }
  (cd "$top/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
echo "serve-web: http://localhost:$port/"
exec node "$server" "$site" -p "$port" -a 127.0.0.1 --brotli --gzip -c-1 -s
