#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests and scenarios).
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
source "$top/tools/setup.sh"
cd "$top/build"
ctest --output-on-failure -j "$(nproc)"
