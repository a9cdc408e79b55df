#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout, builds, and runs
# every test twice: an optimised build, and a debug build under
# AddressSanitizer and UndefinedBehaviorSanitizer. clang-tidy goes over src/,
# the tests, the benchmarks and the fuzz targets meanwhile, and last the
# engine's tests run again under ThreadSanitizer.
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

echo "== layout (clang-format) and the rooms' includes =="
scripts/check-format.sh
scripts/check-includes.py
# The parts a user may leave out need nothing of theirs: a build without
# tests configures with GoogleTest and Google Benchmark out of reach, and a
# build of the tools alone without Qt too. Configuring is all that is checked
# here (seconds); the ThreadSanitizer stage builds the engine and its tests
# without Qt.
echo "== builds without tests, and of the tools alone, configure without their packages =="
mkdir -p build
for gui in ON OFF; do
  flags=(-DVELTRANE_GUI="$gui" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  [ "$gui" = ON ] || flags+=(-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)
  log=build/no-tests-gui-$gui.log
  if ! cmake -S . -B "build/no-tests-gui-$gui" -G Ninja -DCMAKE_BUILD_TYPE=Release "${flags[@]}" \
    >"$log" 2>&1; then
    cat "$log"
    echo "A build with VELTRANE_GUI=$gui and BUILD_TESTING=OFF does not configure." >&2
    exit 1
  fi
done
echo "== optimised build =="
run_build build/release -DCMAKE_BUILD_TYPE=Release

# clang-tidy reads the optimised build's batches of the tests and a
# configured unity build's batches of src/. It runs on one core in the
# background: each fuzz target runs on one core for a fixed
# time, and the other core would be idle. Its findings are shown when it
# has ended, before the sanitizer build's tests.
echo "== clang-tidy over src/, tests/, bench/ and fuzz/, in the background =="
tidy_log=build/check-tidy.log
VELTRANE_TIDY_JOBS=1 setsid -w scripts/check-tidy.sh >"$tidy_log" 2>&1 &
tidy_pid=$!
trap 'kill -- "-$tidy_pid" 2>/dev/null || kill "$tidy_pid" 2>/dev/null || true' EXIT

echo "== fuzz targets, briefly (libFuzzer, AddressSanitizer + UBSan) =="
fuzz/run-all.sh "${VELTRANE_FUZZ_SECONDS:-20}"
echo "== sanitizer build =="
# A debug build (assertions on) at -O1, as the sanitizers advise: every
# check stays, and the largest differential tests run several times faster
# than at -O0. Line tables (-g1) are all a sanitizer's report needs. Each
# library compiles its files in batches (a unity build), which halves the
# build: clang-tidy reads the optimised build's files one by one, and the
# programs the packages ship are compiled file by file there.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DVELTRANE_SANITIZE=ON -DVELTRANE_BENCH=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build/asan -j "$jobs"

echo "== clang-tidy over src/, tests/, bench/ and fuzz/ =="
tidy_status=0
wait "$tidy_pid" || tidy_status=$?
trap - EXIT
cat "$tidy_log"
[ "$tidy_status" -eq 0 ]

echo "== sanitizer build's tests =="
(cd build/asan && ctest --output-on-failure -j "$jobs")
echo "== ThreadSanitizer build of the engine's tests =="
scripts/check-tsan.sh
echo "All tests passed in both builds and under ThreadSanitizer; layout and clang-tidy clean."
