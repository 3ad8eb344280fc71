#!/usr/bin/env bash
# Installs what is missing, builds, and opens the book in a window. Arguments go to hideaway
# (for example --device iphone5, or --tour DIR on a machine with no display).
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
# The book alone: the tests and benchmarks are ./run-tests.sh's.
HIDEAWAY_TARGETS=hideaway
source "$top/tools/setup.sh"
exec "$top/build/hideaway" "$@"
