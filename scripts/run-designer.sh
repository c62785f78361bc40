#!/usr/bin/env bash
# Sets up what is missing, builds the optimised programs, stages the install
# tree and starts the designer on the demo client data. Only the staged
# installation is built (target "stage": the programs, the client data, the
# demo server's tree and "update.xml"), no test, benchmark or tool that
# starting does not need.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target stage

designer=build/release/stage/Vellora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the designer under xvfb-run."
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$designer" "$@"
fi
exec "$designer" "$@"
