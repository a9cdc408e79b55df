#!/usr/bin/env bash
# Installs, with apt-get, only the Debian packages that are missing.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins fonts-dejavu-extra libdeflate-dev
  # tests only: libpng decodes the PNG files that the program writes
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmuparser-dev
  nlohmann-json3-dev
  clang libclang-rt-14-dev
  # scripts/check-tidy.sh (clang-tidy, run-clang-tidy) and check-format.sh
  clang-tidy clang-format
  xvfb xauth xdotool x11-apps imagemagick python3
  # tests only: an independent SVG renderer and XML checker
  librsvg2-bin libxml2-utils
  desktop-file-utils appstream lintian dpkg-dev file groff-base
  # benchmark peers only (bench/run-all.sh)
  python3-matplotlib gnuplot-nox hyperfine time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
