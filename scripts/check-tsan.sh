#!/usr/bin/env bash
# Builds the engine's tests under ThreadSanitizer in build/tsan (only
# engine_tests and what it links) and runs them with ctest. The engine
# renders on two threads that hand work to each other through atomics of
# their own (Worker, EntryClaims, BandPainter, WholeGridFill); a data race
# between them fails the run with ThreadSanitizer's report.
#
# It runs the tests labelled "tsan" and leaves out those labelled
# "tsan_slow": ThreadSanitizer makes them minutes long and they add no thread
# to what the rest covers. tests/engine/CMakeLists.txt names them, each group
# with its reason, and a test there fails when a name on the list is no
# longer a test's. The reference's tests are plain, one thread, and not built
# here.
#
# Usage: scripts/check-tsan.sh [CTEST-ARGS...]   e.g. -R WholeGridFill
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${VELTRANE_TSAN_BUILD:-build/tsan}"
jobs=$(nproc)

# Line tables (-g1) are all ThreadSanitizer's report needs; the files
# compile in batches (a unity build), as in the sanitizer build. The engine's
# tests need no toolkit, so the build is configured without the desktop
# program and with Qt out of reach: it also shows that the tools, the engine
# and its tests configure and build without Qt.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DVELTRANE_TSAN=ON -DVELTRANE_BENCH=OFF \
  -DVELTRANE_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$build" -j "$jobs" --target engine_tests

# Any report fails the test that made it; a suppression, with its reason,
# goes in tests/engine/tsan-suppressions.txt.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/engine/tsan-suppressions.txt${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs" -L '^tsan$' "$@"
