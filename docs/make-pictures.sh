#!/usr/bin/env bash
# Regenerates every picture in docs/pictures with the project's own tools, so
# that the pictures always show what the program draws:
#
#   docs/make-pictures.sh [BUILD_DIR]          (default: build/release)
#   docs/make-pictures.sh --check BUILD_DIR
#
# It builds veltrane-render and veltrane-eval in BUILD_DIR first (configuring
# a release build there if there is none yet), checks every formula with
# veltrane-eval, renders each panel with veltrane-render (the gallery's from
# the example panels in examples/, so that they have one source), and
# assembles the
# progressive drawing into an animated GIF with ImageMagick's convert. The
# same build gives the same files byte for byte.
#
# With --check it builds nothing and writes nothing into docs/: it draws the
# pictures into a temporary folder with the tools as they are and fails when
# any of them differs, pixel for pixel, from the one in docs/pictures.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
build=${1:-$root/build/release}
pictures=$root/docs/pictures

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if $check; then
  out=$work/pictures
else
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$build" --target veltrane-render veltrane-eval >/dev/null
  out=$pictures
fi
render=$build/bin/veltrane-render
evaluate=$build/bin/veltrane-eval
mkdir -p "$out"

# The panel's defaults, for the formula check of a panel that keeps some.
default_x='2*sin(r)*(4+2*cos(s))'
default_y='r/2*cos(r)*(4+2*cos(s))'
default_z='2*sin(s)'

# Names a picture as it is made (not when checking).
report() {
  $check || echo "docs/pictures/$1"
}

# Evaluates a panel's three formulas at its lower limits and prints the
# messages, one line per formula (empty when the formula is sound).
formula_messages() {
  local x=$default_x y=$default_y z=$default_z r=-3.14 s=3.14 option
  for option in "$@"; do
    case $option in
      --x=*) x=${option#--x=} ;;
      --y=*) y=${option#--y=} ;;
      --z=*) z=${option#--z=} ;;
      --r1=*) r=${option#--r1=} ;;
      --s1=*) s=${option#--s1=} ;;
    esac
  done
  "$evaluate" -r "$r" -s "$s" -- "$x" "$y" "$z" | cut -f2
}

# picture NAME [--option=VALUE ...]: renders a panel into NAME.png, after
# making sure that none of its formulas gives an error.
picture() {
  local name=$1
  shift
  local messages
  messages=$(formula_messages "$@")
  if [ -n "${messages//$'\n'/}" ]; then
    echo "make-pictures: a formula of $name gives an error: ${messages//$'\n'/ }" >&2
    exit 1
  fi
  "$render" "$@" -o "$out/$name.png" >/dev/null
  report "$name.png"
}

# mistake NAME [--option=VALUE ...]: the same for a panel that shows a
# mistyped formula, which must give the syntax error it is there to show.
mistake() {
  local name=$1
  shift
  local messages
  messages=$(formula_messages "$@")
  if [[ $messages != *'Chybná syntaxe výrazu'* ]]; then
    echo "make-pictures: the mistake in $name no longer gives the syntax error" >&2
    exit 1
  fi
  # veltrane-render names the failing formula on standard error: expected here.
  "$render" "$@" -o "$out/$name.png" >/dev/null 2>&1
  report "$name.png"
}

# example NAME PANEL: renders examples/PANEL.veltrane into NAME.png.
# veltrane-render names on standard error every formula that gives the
# evaluator's message at some grid point, and none may.
example() {
  local name=$1 panel=$root/examples/$2.veltrane complaints
  complaints=$("$render" --panel "$panel" -o "$out/$name.png" 2>&1 >/dev/null) || true
  if [ -n "$complaints" ] || [ ! -f "$out/$name.png" ]; then
    echo "make-pictures: the example $2 does not draw cleanly: $complaints" >&2
    exit 1
  fi
  report "$name.png"
}

picture default

example sphere sphere
example torus torus
example saddle hyperbolic-paraboloid
example moebius moebius-strip
example spiral-ramp helicoid
example seashell seashell
example sphere-cut sphere-and-plane

# The same saddle typed two ways: "s*r" reads as the square function.
picture product-rs --x='r' --y='s' --z='r*s/5' --r1=-5 --r2=5 --s1=-5 --s2=5
mistake product-sr --x='r' --y='s' --z='s*r/5' --r1=-5 --r2=5 --s1=-5 --s2=5

# The progressive drawing of the defaults: the first strip held for a second
# (the program pauses there for three), every second repaint after it, and
# the finished picture held for three seconds; 300 pixels wide, no dither.
"$render" --progressive --frames "$work/frames" -o "$work/final.png" >/dev/null
frames=("$work"/frames/frame-*.png)
count=${#frames[@]}
between=()
for ((i = 2; i < count - 1; i += 2)); do
  between+=("${frames[i]}")
done
convert -delay 100 "${frames[0]}" -delay 6 "${between[@]}" -delay 300 "${frames[count - 1]}" \
  -resize 300x300 +dither -layers Optimize -loop 0 "$out/progressive.gif"
report "progressive.gif ($count repaints)"

# The pixels of every frame of a picture, to compare two pictures whatever
# their encoders did.
pixels() {
  convert "$1" -coalesce rgba:- | md5sum | cut -d' ' -f1
}

if $check; then
  drifted=()
  for made in "$out"/*; do
    name=$(basename "$made")
    if [ ! -f "$pictures/$name" ] || [ "$(pixels "$made")" != "$(pixels "$pictures/$name")" ]; then
      drifted+=("$name")
    fi
  done
  if [ ${#drifted[@]} -gt 0 ]; then
    echo "make-pictures: these pictures no longer show what the tools draw: ${drifted[*]}" >&2
    echo "run docs/make-pictures.sh and look at them before committing them" >&2
    exit 1
  fi
  made=("$out"/*)
  echo "all ${#made[@]} pictures in docs/pictures are current"
fi
