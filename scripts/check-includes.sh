#!/usr/bin/env bash
# Checks that every library folder includes only headers of its own target
# and of targets above it in the link order. The order is the folder list of
# the root CMakeLists.txt (VELLORA_FOLDERS), each a top-level folder, so the
# tree shows the link table; a file belongs to the listed folder that holds
# it. Test binaries, tools, benches and fuzz targets are leaves: they may
# include any header, and no library may include theirs. Lists every
# offending include and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=$(sed -n '/^set(VELLORA_FOLDERS/,/)/p' CMakeLists.txt |
          sed -e 's/set(VELLORA_FOLDERS//' -e 's/)//')
present=()
for folder in $folders; do
  case $folder in
    */*) echo "VELLORA_FOLDERS: $folder is not a top-level folder" >&2; exit 1 ;;
  esac
  [ -d "$folder" ] && present+=("$folder")
done

# Every quoted include with a folder in it, as "file:line:included".
{ grep -rnE --include='*.h' --include='*.cpp' \
       '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' "${present[@]}" || true; } |
  awk '!seen[$0]++' |
  sed -E 's/^([^:]+):([0-9]+):[^"]*"([^"]+)".*/\1:\2:\3/' |
  awk -F: -v order="$folders" '
    BEGIN {
      n = split(order, list, " ")
      for (i = 1; i <= n; i++) rank[list[i]] = i
      leaf["tests"]; leaf["tools"]; leaf["bench"]; leaf["fuzz"]
    }
    # The longest listed folder that holds path, or "" for none.
    function owner(path,   best, f) {
      best = ""
      for (f in rank)
        if (index(path, f "/") == 1 && length(f) > length(best)) best = f
      return best
    }
    {
      from = owner($1)
      to = owner($3)
      split($3, parts, "/")
      if (to == "" && !(parts[1] in leaf)) next
      if (to != "" && rank[to] <= rank[from]) next
      where = (to == "") ? parts[1] "/ is not a library" \
                         : to "/ comes after " from "/ in the link order"
      printf "%s:%s: includes \"%s\": %s\n", $1, $2, $3, where
      bad++
    }
    END {
      if (bad) {
        printf "%d include(s) against the link order (root CMakeLists.txt, VELLORA_FOLDERS)\n", bad
        exit 1
      }
    }'
