#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/fuzz (or the folder given).
# Idempotent: a second run only checks that everything is up to date.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/fuzz}"

if [ ! -f "$build/build.ninja" ]; then
  # The files compile in batches (a unity build), each batch reading the
  # headers once.
  CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=ON >/dev/null
fi
cmake --build "$build" -j "${VELTRANE_FUZZ_JOBS:-2}" --target fuzz_evaluate fuzz_numbers fuzz_render fuzz_progressive
cmake --build "$build" -j "${VELTRANE_FUZZ_JOBS:-2}" --target fuzz_panel_file fuzz_png fuzz_wide
