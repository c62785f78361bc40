#!/usr/bin/env bash
# Sets up what is missing, builds the optimised programs, stages the install
# tree and starts the designer on the demo client data. Only the staged
# installation is built (target "stage": the programs, the client data, the
# demo server's tree, "update.xml" and the demo profile) and the demo books
# (target "demo-books-data": one book of every product kind in
# build/release/demo-books/), no test, benchmark or tool that starting does
# not need.
#
# The designer runs on one demo profile per build folder,
# build/release/demo-run/ (its per-user folder "vellora/"), copied from the
# demo profile at the first start and kept afterwards, so the recent books,
# the cart and the customer's address outlive a restart as they do for a
# customer; removing the folder starts as a new customer. Each start makes
# its last update check now, so no refresh is due and no update is offered.
# Without a session bus the toolkit's settings stay in memory for the run,
# so that no settings back end fills the terminal with warnings.
# The designer runs in a German UTF-8 locale (made when the machine has
# none), so the toolkit's own buttons and questions are those a German
# customer sees. The demo lab server (scripts/demo-server.sh) answers on
# 127.0.0.1:18080 while the designer runs. A book file given as argument is
# opened.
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

profile=$build/demo-run
# The customer's folder decides, not its preferences file: a designer killed
# while that file was being replaced, or after a damaged one was put aside,
# leaves the folder with the previous version and the damaged copy, which
# the designer reads; copying the demo profile over it would lose them.
if [ ! -d "$profile/vellora" ]; then
  rm -rf "$profile"
  mkdir -p "$profile"
  cp -a "$build/demo-profile/." "$profile/"
fi
chmod 700 "$profile" "$profile/vellora"
prefs=$profile/vellora/vellora.xml
if [ ! -f "$prefs" ] && [ -f "$prefs.vorher" ]; then
  prefs=$prefs.vorher
fi
if [ -f "$prefs" ]; then
  sed -i -E "s/lastUpdate=\"[0-9]*\"/lastUpdate=\"$(date +%s)\"/" "$prefs"
fi
export XDG_DATA_HOME=$profile
echo "Demo profile: $profile/vellora"

# The server writes into a log of its own first: a second start, whose
# server finds the port taken by the running one, must not empty that one's
# server.log. Only a server that runs becomes server.log.
server_log=$(mktemp "$profile/server.log.XXXXXX")
bash "$root/scripts/demo-server.sh" "$build" </dev/null >"$server_log" 2>&1 &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$server_log"
}
trap stop_server EXIT
# The server names its ports once it listens; one that ended at once (the
# port taken, say) is reported, and the designer starts all the same.
for _ in $(seq 100); do
  if grep -q '^ports ' "$server_log" || ! kill -0 "$server" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if kill -0 "$server" 2>/dev/null; then
  mv -f "$server_log" "$profile/server.log"
  if ! grep -q '^ports ' "$profile/server.log"; then
    echo "The demo lab server does not answer yet; see $profile/server.log" >&2
  fi
else
  echo "The demo lab server did not start (a designer started earlier may hold its port):" >&2
  cat "$server_log" >&2
fi

# The toolkit's and GTK's texts follow the locale's language; LANGUAGE
# would override it for GTK's, so it goes. Only the designer runs in it:
# the server and the tests keep theirs.
demo_locale=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Making the locale $demo_locale for the demo."
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo -n); fi
  "${sudo[@]}" localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias "$demo_locale" ||
    echo "Could not make $demo_locale: the toolkit's texts stay in the machine's language." >&2
fi
designer_env=(env -u LANGUAGE LANG="$demo_locale" LC_ALL="$demo_locale")
# GTK keeps its settings (the file chooser's, say) in dconf, which it reaches
# over the desktop's session bus. Without one (a display without a desktop
# session, xvfb-run, ssh -X) every read and write of them warned in the
# terminal that no bus could be started; the demo then keeps them in memory
# for the run. A bus, or a back end the user chose, is left alone.
if [ -z "${GSETTINGS_BACKEND:-}" ] && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] &&
  [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/bus" ]; then
  designer_env+=(GSETTINGS_BACKEND=memory)
fi

status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the designer under xvfb-run."
  xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "${designer_env[@]}" "$designer" "${args[@]}" ||
    status=$?
else
  "${designer_env[@]}" "$designer" "${args[@]}" || status=$?
fi
exit "$status"
