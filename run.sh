#!/usr/bin/env bash
# Installs what is missing, builds the programs, and starts the desktop
# program.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only the programs, not the tests and benchmarks; the desktop program unless
# the build was configured without it (VELTRANE_GUI=OFF).
targets=(veltrane-render veltrane-eval)
if grep -q '^VELTRANE_GUI:BOOL=ON$' build/release/CMakeCache.txt; then
  targets+=(veltrane)
fi
cmake --build build/release -j "$(nproc)" --target "${targets[@]}"

bin=build/release/bin
if [ ! -x "$bin/veltrane" ]; then
  echo "The desktop program is not built yet; evaluating the panel's default formulas"
  echo "at r = -3.14, s = 3.14 with veltrane-eval instead:"
  exec "$bin/veltrane-eval" -r -3.14 -s 3.14 \
    '2*sin(r)*(4+2*cos(s))' 'r/2*cos(r)*(4+2*cos(s))' '2*sin(s)'
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set): the desktop program needs one."
  echo "Headless, render a picture instead, e.g.:"
  echo "  $bin/veltrane-render -o surface.png"
  exit 1
fi
exec "$bin/veltrane" "$@"
