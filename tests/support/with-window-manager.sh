#!/usr/bin/env bash
# Runs a command on the current X display (DISPLAY, e.g. one that xvfb-run
# made) under openbox, a light window manager as users have one, so that the
# screen tests see windows placed, framed and stacked as users see them:
# starts openbox, waits until it has taken the display, runs the command,
# then stops openbox again. Exits with the command's exit code.
#
#   xvfb-run -a tests/support/with-window-manager.sh ctest --preset ci
set -uo pipefail

if [ -z "${DISPLAY:-}" ]; then
  echo "with-window-manager: no DISPLAY to manage" >&2
  exit 2
fi
if ! command -v openbox >/dev/null; then
  echo "with-window-manager: openbox is missing (bash scripts/install-deps.sh installs it)" >&2
  exit 2
fi

state=$(mktemp -d)
# openbox runs the --startup command once it manages the display.
openbox --sm-disable --startup "touch $state/ready" >"$state/log" 2>&1 &
manager=$!
stop_manager() {
  kill "$manager" 2>/dev/null
  wait "$manager" 2>/dev/null
  rm -rf "$state"
}
trap stop_manager EXIT

for _ in $(seq 300); do
  [ -e "$state/ready" ] && break
  if ! kill -0 "$manager" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ ! -e "$state/ready" ]; then
  echo "with-window-manager: openbox did not start:" >&2
  cat "$state/log" >&2
  exit 1
fi

"$@"
