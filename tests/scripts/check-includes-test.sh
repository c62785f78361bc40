#!/usr/bin/env bash
# The include check on a small tree made here: the tree as laid out passes;
# each planted include or call against a rule fails the check, which names
# the file; what the rules allow (the platform layer, the hunspell layer, a
# test, a comment, wx's path texts and dialogs) passes.
# Usage: check-includes-test.sh <scripts/check-includes.sh>
set -euo pipefail
script=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# A tree of three libraries in link order, with a platform layer that uses
# the system, a hunspell layer, and a test that may do as it likes.
make_tree() {
  rm -rf "$root/tree"
  mkdir -p "$root/tree/scripts" "$root/tree/foundation/platform" "$root/tree/render" \
           "$root/tree/spelling" "$root/tree/dialogs" "$root/tree/app" "$root/tree/tests/render"
  cp "$script" "$root/tree/scripts/check-includes.sh"
  cd "$root/tree"
  printf 'set(VELLORA_FOLDERS\n    foundation render spelling dialogs app)\n' > CMakeLists.txt
  printf '#include <unistd.h>\n#include <sys/stat.h>\nbool Gone() { return wxRemoveFile(p); }\n' \
    > foundation/platform/Files.cpp
  printf '#include "foundation/platform/Files.h"\n' > render/Picture.cpp
  printf '#include <fcntl.h>\n' > spelling/HunspellSpellChecker.cpp
  printf '#include "render/Picture.h"\nvoid Choose() { wxDirDialog d; }\n' > app/Chooser.cpp
  printf '#include <sys/stat.h>\nvoid Fixture() { wxRemoveFile(p); }\n' > tests/render/PictureTest.cpp
}

# expected outcome : file : its one line
cases=(
  'pass:render/Plain.cpp:// unlike wxRemoveFile, nothing here logs'
  'pass:foundation/platform/More.cpp:#include <dirent.h>'
  'pass:tests/render/More.cpp:#include <unistd.h>'
  'pass:app/Names.cpp:wxString n = wxFileName(path).GetFullName();'
  'fail:render/Bad.cpp:#include <unistd.h>'
  'fail:app/Bad.cpp:#  include <sys/stat.h>'
  'fail:spelling/Other.cpp:#include <fcntl.h>'
  'fail:dialogs/Bad.cpp:#include <dirent.h>'
  'fail:app/Bad.cpp:if (wxFileExists(p)) return;'
  'fail:render/Bad.cpp:wxDir dir(folder);'
  'fail:app/Bad.cpp:return wxFileName::DirExists(p);'
  'fail:render/Bad.cpp:wxString here = wxGetCwd();'
  'fail:foundation/Up.cpp:#include "render/Picture.h"'
)

failures=0
make_tree
if ! out=$(bash scripts/check-includes.sh 2>&1); then
  echo "FAIL: the tree as laid out: $out"
  failures=$((failures + 1))
fi
for c in "${cases[@]}"; do
  expected=${c%%:*}
  rest=${c#*:}
  file=${rest%%:*}
  line=${rest#*:}
  make_tree
  printf '%s\n' "$line" > "$file"
  code=0
  out=$(bash scripts/check-includes.sh 2>&1) || code=$?
  if [ "$expected" = pass ] && [ "$code" -ne 0 ]; then
    echo "FAIL: $file ($line) should pass: $out"
    failures=$((failures + 1))
  elif [ "$expected" = fail ] && { [ "$code" -eq 0 ] || ! grep -q "^$file:1:" <<<"$out"; }; then
    echo "FAIL: $file ($line) should fail, naming the file: $out"
    failures=$((failures + 1))
  fi
done
# A library in a sub-folder of another is refused: the tree must show the
# link table.
make_tree
mkdir -p render/calendar
printf 'set(VELLORA_FOLDERS\n    foundation render render/calendar spelling dialogs app)\n' > CMakeLists.txt
if out=$(bash scripts/check-includes.sh 2>&1) || ! grep -q "render/calendar" <<<"$out"; then
  echo "FAIL: a library folder inside another should fail, naming it: $out"
  failures=$((failures + 1))
fi
echo "${#cases[@]} cases and the nested folder, $failures failed"
[ "$failures" -eq 0 ]
