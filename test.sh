#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: an optimised
# build, and a debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc)
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/veltrane-xdg.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== optimised build =="
run_build build/release -DCMAKE_BUILD_TYPE=Release
echo "== fuzz targets, briefly (libFuzzer, AddressSanitizer + UBSan) =="
fuzz/run-all.sh "${VELTRANE_FUZZ_SECONDS:-30}"
echo "== sanitizer build =="
run_build build/asan -DCMAKE_BUILD_TYPE=Debug -DVELTRANE_SANITIZE=ON -DVELTRANE_BENCH=OFF
echo "All tests passed in both builds."
