#!/usr/bin/env bash
# Sets up what is missing, builds the optimised programs, stages the install
# tree and starts the designer on the demo client data. Only the staged
# installation is built (target "stage": the programs, the client data, the
# demo server's tree, "update.xml" and the demo profile) and the demo books
# (target "demo-books-data": one book of every product kind in
# build/release/demo-books/), no test, benchmark or tool that starting does
# not need.
#
# The designer runs on a fresh copy of the demo profile (its per-user
# folder "vellora/") whose last update check is now, so no refresh is due
# and no update is offered; the demo lab server (scripts/demo-server.sh)
# answers on 127.0.0.1:18080 while the designer runs. A book file given as
# argument is opened.
set -euo pipefail
# A book path is taken as the user wrote it, before the folder changes.
args=()
if [ $# -gt 0 ]; then
  args+=("$(realpath -m -- "$1")")
fi
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target stage demo-books-data

root=$PWD
build=$root/build/release
designer=$build/stage/Vellora

profile=$(mktemp -d "$build/demo-run-XXXXXX")
cp -a "$build/demo-profile/." "$profile/"
chmod 700 "$profile/vellora"
sed -i -E "s/lastUpdate=\"[0-9]*\"/lastUpdate=\"$(date +%s)\"/" "$profile/vellora/vellora.xml"
export XDG_DATA_HOME=$profile
echo "Demo profile: $profile/vellora"

bash "$root/scripts/demo-server.sh" "$build" </dev/null >"$profile/server.log" 2>&1 &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
}
trap stop_server EXIT
# The server names its ports once it listens; one that ended at once (the
# port taken, say) is reported, and the designer starts all the same.
for _ in $(seq 100); do
  if grep -q '^ports ' "$profile/server.log" || ! kill -0 "$server" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if ! grep -q '^ports ' "$profile/server.log"; then
  echo "The demo lab server did not start; see $profile/server.log" >&2
fi

status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the designer under xvfb-run."
  xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$designer" "${args[@]}" || status=$?
else
  "$designer" "${args[@]}" || status=$?
fi
exit "$status"
