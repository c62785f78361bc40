#!/usr/bin/env bash
# Checks the libraries' and programs' sources (the folders of the root
# CMakeLists.txt, VELLORA_FOLDERS) for two rules, lists every offence and
# exits 1 when there is one. Test binaries, tools, benches and fuzz targets
# are leaves: neither rule applies to them.
#
# 1. Link order: every library folder includes only headers of its own
#    target and of targets above it. The order is the folder list, each a
#    top-level folder, so the tree shows the link table; a file belongs to
#    the listed folder that holds it. No library may include a leaf's header.
# 2. One door to the system: POSIX headers and wx's file-system calls appear
#    only in the files of `platform_files` below. Everything else asks the
#    platform layer (foundation/platform/FileSystem.h and its neighbours).
set -euo pipefail
cd "$(dirname "$0")/.."

# The files allowed to talk to the system themselves; a folder ends with
# '/'. Keep this list short: a new need is a new function of the platform
# layer, not a new line here.
platform_files=(
  foundation/platform/
  spelling/HunspellSpellChecker.cpp # the layer over hunspell
)
# Headers of the system's file, process and user calls.
posix_headers='unistd|fcntl|dirent|pwd|grp|spawn|poll|dlfcn|utime|mntent|ftw|glob|libgen|termios|sched|semaphore|pthread|sys/[a-z_]+'
# wx's calls that look at, list, make, rename or remove files and folders,
# or ask for the working and home folders (whole names). Reading and writing
# through wx's streams stays allowed.
wx_file_calls='wx(RemoveFile|RenameFile|CopyFile|Mkdir|Rmdir|FileExists|DirExists|PathExists|GetCwd|SetWorkingDirectory|FileModificationTime|IsWritable|IsReadable|IsExecutable|GetDiskSpace|FindFirstFile|FindNextFile|GetTempFileName|GetHomeDir|GetUserHome|Dir|DirTraverser)|wxFileName::(FileExists|DirExists|Exists|Mkdir|Rmdir|GetSize|IsDirWritable|IsDirReadable|IsFileWritable|IsFileReadable|IsFileExecutable|GetTempDir|GetCwd|SetCwd|GetHomeDir)'

folders=$(sed -n '/^set(VELLORA_FOLDERS/,/)/p' CMakeLists.txt |
          sed -e 's/set(VELLORA_FOLDERS//' -e 's/)//')
present=()
for folder in $folders; do
  case $folder in
    */*) echo "VELLORA_FOLDERS: $folder is not a top-level folder" >&2; exit 1 ;;
  esac
  [ -d "$folder" ] && present+=("$folder")
done

status=0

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
    }' || status=1

# POSIX headers and wx file calls outside the allowed files. Comments are
# left out, so a comment may name a call.
{ grep -rnE --include='*.h' --include='*.cpp' \
       -e "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($posix_headers)\\.h>" \
       -e 'wx[A-Za-z]+' "${present[@]}" || true; } |
  awk '!seen[$0]++' |
  awk -v allowed="${platform_files[*]}" -v headers="$posix_headers" -v calls="$wx_file_calls" '
    BEGIN {
      n = split(allowed, list, " ")
      include = "^[[:space:]]*#[[:space:]]*include[[:space:]]*<(" headers ")\\.h>"
      call = "(^|[^A-Za-z0-9_])(" calls ")([^A-Za-z0-9_]|$)"
    }
    function permitted(path,   i) {
      for (i = 1; i <= n; i++)
        if (path == list[i] || (list[i] ~ /\/$/ && index(path, list[i]) == 1)) return 1
      return 0
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      code = substr(rest, length(line) + 2)
      sub(/\/\/.*/, "", code)
      if (permitted(file)) next
      if (code ~ include) what = "a POSIX header"
      else if (code ~ call) what = "a wx file call"
      else next
      printf "%s:%s: %s outside the platform layer: %s\n", file, line, what, code
      bad++
    }
    END {
      if (bad) {
        printf "%d system call site(s) outside the platform layer (scripts/check-includes.sh, platform_files)\n", bad
        exit 1
      }
    }' || status=1

exit "$status"
