#!/usr/bin/env bash
# Sets up what is missing, checks the includes against the link order,
# builds the sanitizer configuration and runs every test. Tests that need a
# display get one Xvfb server for the whole run (the headless test binaries
# drop DISPLAY themselves). The build's duration is printed when it ends;
# ctest's summary comes last.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-includes.sh
# The fault tests (label faults) mount file systems and trace programs: as
# another user they fail, since they would cause nothing.
if [ "$(id -u)" -ne 0 ]; then
  echo "Not root: the fault tests (label faults) will fail; they need root and strace." >&2
fi
cmake --preset ci >/dev/null

# As many compilers, and later test processes, as this process may use
# cores (its CPU affinity and its control group's CPU quota). With the whole
# machine to itself, the build starts no new compiler while the machine's
# load is above the machine's cores: a machine shared with other builds
# otherwise runs two or three compilers a core, and then gets through less
# than half of what it does with one a core. Given a share of the machine
# (taskset, a container's quota), the share is the bound: the machine's load
# counts work on cores this build cannot take, and would hold it to one
# compiler.
jobs=$(bash scripts/usable-cores.sh)
machine=$(getconf _NPROCESSORS_ONLN)
load_limit=()
if [ "$jobs" -ge "$machine" ]; then
  load_limit=(-l "$machine")
fi
start=$SECONDS
cmake --build --preset ci -- -j "$jobs" "${load_limit[@]}"
took=$((SECONDS - start))
echo "Build finished in $((took / 60)) min $((took % 60)) s with $jobs of the machine's $machine cores (load $(cut -d' ' -f1-3 /proc/loadavg))."

# Every test but the designer's screen tests (app.screen) and the
# customer's journey (label journey), then those on a display that openbox
# manages, so windows are placed and stacked as users see them. The skinned
# controls' screen tests assume a display without one. The journey runs at
# two screen sizes, a laptop's and a desktop's, each on a display of its
# own, and its short walk at GDK_SCALE=2 (journey.scaled, a 4K screen run at
# twice the size) on a third of 2732x1536; the walks run side by side (each
# is one process that mostly waits for its own window) and their output
# follows in turn.
screen='^app\.screen$'
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  ctest --preset ci --parallel "$jobs" -E "$screen" -LE journey || status=$?
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  tests/support/with-window-manager.sh ctest --preset ci -R "$screen" || status=$?
logs=$(mktemp -d)
walks=()
scaled='^journey\.scaled$'
for size in 1366x768 1920x1080 2732x1536; do
  if [ "$size" = 2732x1536 ]; then
    selection=(-R "$scaled")
  else
    selection=(-L journey -E "$scaled")
  fi
  (
    start=$SECONDS
    code=0
    xvfb-run -a -s "-screen 0 ${size}x24 -dpi 96" \
      tests/support/with-window-manager.sh ctest --preset ci "${selection[@]}" || code=$?
    took=$((SECONDS - start))
    echo "Journey at $size finished in $((took / 60)) min $((took % 60)) s."
    exit "$code"
  ) >"$logs/$size" 2>&1 &
  walks+=("$!:$size")
done
for walk in "${walks[@]}"; do
  wait "${walk%%:*}" || status=$?
  cat "$logs/${walk#*:}"
done
rm -rf "$logs"
exit "$status"
