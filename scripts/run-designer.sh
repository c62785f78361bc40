#!/usr/bin/env bash
# Sets up what is missing, builds the optimised configuration, stages the
# install tree and starts the designer on the demo client data.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

designer=build/release/stage/Vellora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the designer under xvfb-run."
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$designer" "$@"
fi
exec "$designer" "$@"
