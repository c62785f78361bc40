#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and AddressSanitizer into
# build/fuzz/ (installs clang and its runtime when missing). Run a target by
# hand, e.g.:  build/fuzz/fuzz/fuzz_xml -runs=1000000 fuzz/corpus/xml
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
