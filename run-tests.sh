#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests and scenarios, and the web
# build's tests in node and headless chromium).
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
HIDEAWAY_WEB=1
source "$top/tools/setup.sh"
cd "$top/build"
ctest --output-on-failure -j "$(nproc)"
