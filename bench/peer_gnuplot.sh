#!/usr/bin/env bash
# The default surface rendered by gnuplot to a PNG, as a peer for the whole
# process of veltrane-render.
#
#   peer_gnuplot.sh OUT.png [TERMINAL]   renders the picture (TERMINAL: png,
#                                        the default, or pngcairo)
#   peer_gnuplot.sh --script OUT.png [TERMINAL]
#                                        prints the gnuplot script instead, so
#                                        that a timing runs gnuplot alone
#
# The job is the one of the whole-surface rendering of the panel's defaults:
# the same 82 x 22 grid points (81 x 21 flat quadrilaterals) of
# x = 2 sin r (4 + 2 cos s), y = r/2 cos r (4 + 2 cos s), z = 2 sin s,
# depth-sorted (pm3d depthorder) and filled, seen from azimuth 30 and
# elevation 25, 600 x 600 pixels, without axes, tics or key. Needs Debian's
# gnuplot-nox (a benchmark-only dependency).
set -euo pipefail

script_only=0
if [ "${1:-}" = "--script" ]; then
  script_only=1
  shift
fi
out=${1:?usage: peer_gnuplot.sh [--script] OUT.png [png|pngcairo]}
terminal=${2:-png}

script=$(cat <<GNUPLOT
set terminal $terminal size 600,600
set output '$out'
set parametric
# r from -3.14 in 81 steps of 6.28/80, s from 3.14 in 21 steps of 3.14/20
set urange [-3.14:3.2185]
set vrange [3.14:6.437]
set samples 82,22
set isosamples 82,22
set view 65, 120, 2.2
set view equal xyz
set pm3d depthorder
set pm3d lighting
unset colorbox
unset key
unset border
unset xtics
unset ytics
unset ztics
splot 2*sin(u)*(4+2*cos(v)), u/2*cos(u)*(4+2*cos(v)), 2*sin(v) with pm3d fillcolor rgb "#8FEBFF"
GNUPLOT
)

if [ $script_only = 1 ]; then
  printf '%s\n' "$script"
else
  printf '%s\n' "$script" | gnuplot
fi
