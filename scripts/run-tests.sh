#!/usr/bin/env bash
# Sets up what is missing, builds the sanitizer configuration and runs every
# test. Tests that need a display get one Xvfb server for the whole run (the
# headless test binaries drop DISPLAY themselves). ctest's summary comes last.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci

jobs=$(nproc)
exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  ctest --preset ci --parallel "$jobs"
