#!/usr/bin/env bash
# Whole processes against their peers, taking turns: veltrane-render's
# default picture against gnuplot's PNG of the same surface
# (peer_gnuplot.sh), and a 2,400 x 2,400 PNG against matplotlib's savefig of
# the same mesh (peer_matplotlib_savefig.py). Each round runs hyperfine on the
# pair, the two commands in turn, so that a drift of the machine's speed
# meets both alike; each round's medians and ratio are printed, then the
# median ratio of the rounds with its target.
#
# usage: bench/processes.sh VELTRANE_RENDER [ROUNDS] [RUNS]   (default 3 rounds of 10 runs)
# Prints, last, the lines "gnuplot_ratio=R" and "matplotlib_png_ratio=R" (medians).
# Needs Debian's hyperfine, gnuplot-nox and python3-matplotlib.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
render=${1:?usage: bench/processes.sh VELTRANE_RENDER [ROUNDS] [RUNS]}
rounds=${2:-3}
runs=${3:-10}
python=/usr/bin/python3  # Debian's, which has matplotlib
work=$(mktemp -d /tmp/veltrane-processes.XXXXXX)
trap 'rm -rf "$work"' EXIT

"$root/bench/peer_gnuplot.sh" --script "$work/gnuplot.png" >"$work/peer.gp"
for round in $(seq "$rounds"); do
  hyperfine -N -w 2 -r "$runs" --export-json "$work/gnuplot-$round.json" \
    -n ours "$render -o $work/veltrane.png" \
    -n peer "gnuplot $work/peer.gp" >/dev/null
  hyperfine -N -w 1 -r "$runs" --export-json "$work/matplotlib-$round.json" \
    -n ours "$render --size 2400 -o $work/veltrane2400.png" \
    -n peer "$python $root/bench/peer_matplotlib_savefig.py 2400 $work/matplotlib2400.png" \
    >/dev/null
done

"$python" - "$work" "$rounds" <<'PYTHON'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])

def compare(name, what, peer, target):
    ratios = []
    for round in range(1, rounds + 1):
        times = {r["command"]: r["times"] for r in json.load(open(f"{work}/{name}-{round}.json"))["results"]}
        ours, theirs = (statistics.median(times[k]) * 1e3 for k in ("ours", "peer"))
        ratios.append(theirs / ours)
        print(f"   round {round}: {what} {ours:.1f} ms "
              f"({min(times['ours']) * 1e3:.1f}-{max(times['ours']) * 1e3:.1f}), "
              f"{peer} {theirs:.1f} ms ({min(times['peer']) * 1e3:.1f}-{max(times['peer']) * 1e3:.1f}), "
              f"{theirs / ours:.2f} x")
    ratio = statistics.median(ratios)
    print(f"   {what}: {ratio:.2f} x faster than {peer}, the median of {rounds} rounds taking "
          f"turns (target >= {target}): {'met' if ratio >= target else 'NOT MET'}")
    return ratio

gnuplot = compare("gnuplot", "veltrane-render (600, PNG)", "gnuplot's PNG", 6)
matplotlib = compare("matplotlib", "veltrane-render --size 2400 (PNG)", "matplotlib's savefig", 25)
print(f"gnuplot_ratio={gnuplot:.3f}")
print(f"matplotlib_png_ratio={matplotlib:.3f}")
PYTHON
