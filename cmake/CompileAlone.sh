# Compiler launcher of the checks that compile each batched source on its
# own (VelloraTargets.cmake, _vellora_check_sources_alone):
#
#   sh CompileAlone.sh header|source <compile command...>
#
# Both modes run the command lean: no debug information, no optimisation,
# no sanitizers, which only make a check slower. "header" builds the checks'
# precompiled header with it. "source" adds -fsyntax-only and, when the
# source passes, writes an empty file where the object would go, so that the
# build tool sees the check done until the source or one of its headers
# changes (the dependency file is written as for a real compile).
mode=$1
shift
lean="-g0 -O0 -fno-sanitize=all"
if [ "$mode" = header ]; then
  exec "$@" $lean
fi
out=
previous=
for arg in "$@"; do
  if [ "$previous" = "-o" ]; then
    out=$arg
  fi
  previous=$arg
done
"$@" $lean -fsyntax-only || exit
if [ -n "$out" ]; then
  : >"$out"
fi
