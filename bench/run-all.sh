#!/usr/bin/env bash
# Every speed figure of the system beside its peer or limit, in one run, with
# the ratios. Builds the benchmarks optimised, then runs:
#   calcul_bench        EvaluateFormula and muparser (parse once) over the default grid
#   common_bench        the wide type's operations, in software and by the processor
#   engine_bench  the whole-surface and the progressive rendering of the defaults,
#                       in memory, and the whole-surface rendering by phase
#   gui_bench           a keystroke in a view-angle spin box, and a drag on the picture,
#                       repaint included (offscreen)
#   peer_matplotlib.py  the same mesh drawn by matplotlib (Agg), once and 161 times
#   processes.sh        whole processes taking turns, in rounds: veltrane-render against
#                       gnuplot (peer_gnuplot.sh), and a 2,400 x 2,400 PNG against
#                       matplotlib's savefig (peer_matplotlib_savefig.py)
#   /usr/bin/time -v    the peak memory of veltrane-render
#   pictures            the whole surface at 600 to 4,800 pixels square; the peak memory
#                       at 4,800 x 4,800; the PNG file's bytes of the default picture
#                       beside zlib's and libdeflate's level 6 over the same rows
#
# usage: bench/run-all.sh [BUILD_DIR]      (default: build/bench)
# VELTRANE_BENCH_REPETITIONS (default 10) sets the repetitions behind each median,
# VELTRANE_BENCH_PAIRED_ROUNDS (default 5) the rounds in which the whole-surface
# rendering and matplotlib's draw take turns, and those of bench/processes.sh.
# Needs the benchmark-only packages of scripts/install-deps.sh: python3-matplotlib,
# gnuplot-nox, hyperfine, time.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
repetitions=${VELTRANE_BENCH_REPETITIONS:-10}
paired_rounds=${VELTRANE_BENCH_PAIRED_ROUNDS:-5}
work=$(mktemp -d /tmp/veltrane-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
python=/usr/bin/python3  # Debian's, which has matplotlib

echo "== building ($build)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANE_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target calcul_bench common_bench engine_bench gui_bench veltrane-render \
  >/dev/null
bin=$build/bin

median_flags=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true
              --benchmark_out_format=json)

echo "== evaluator"
# The repetitions of the two take turns in a random order, so that a drift
# of the machine's speed meets both alike.
"$bin/calcul_bench" --benchmark_filter='^BM_(EvaluateFormula|Muparser)$' "${median_flags[@]}" \
  --benchmark_enable_random_interleaving=true --benchmark_out="$work/calcul.json"
echo "== the wide type, in software and by the processor"
"$bin/common_bench"
echo "== renderings in memory"
"$bin/engine_bench" --benchmark_filter='^(WholeSurface|Progressive)$' "${median_flags[@]}" \
  --benchmark_out="$work/renderings.json"
echo "== the whole-surface rendering by phase, and the machine's references"
"$bin/engine_bench" --benchmark_filter='^(Phase|Reference)'
echo "== keystroke"
"$bin/gui_bench" --benchmark_filter='^Keystroke' "${median_flags[@]}" \
  --benchmark_out="$work/keystroke.json"
echo "== the picture's mouse: a drag step (median, 99th percentile), a burst, 10,000 steps' memory"
"$bin/gui_bench" --benchmark_filter='^Picture' --benchmark_min_time=5
echo "== matplotlib"
"$python" "$root/bench/peer_matplotlib.py" | tee "$work/matplotlib.txt"
# The machine's speed drifts by up to a factor of two within minutes, and
# the two sides above are measured minutes apart. Here they take turns, a
# few seconds each, so that each round's ratio compares like with like.
echo "== whole surface and matplotlib's draw, taking turns ($paired_rounds rounds)"
for round in $(seq "$paired_rounds"); do
  "$bin/engine_bench" --benchmark_filter='^WholeSurface$' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_out_format=json \
    --benchmark_out="$work/paired-ours-$round.json" >/dev/null
  "$python" "$root/bench/peer_matplotlib.py" 15 --single-only >"$work/paired-matplotlib-$round.txt"
done
echo "== whole processes taking turns ($paired_rounds rounds): against gnuplot, and a 2400 PNG against matplotlib"
"$root/bench/processes.sh" "$bin/veltrane-render" "$paired_rounds" | tee "$work/processes.txt"
echo "== peak memory"
/usr/bin/time -v "$bin/veltrane-render" -o "$work/memory.png" 2>"$work/time.txt" >/dev/null
grep "Maximum resident" "$work/time.txt"
echo "== pictures at larger sizes"
"$bin/engine_bench" --benchmark_filter='^WholeSurfaceAtSize' "${median_flags[@]}" \
  --benchmark_out="$work/sizes.json"
/usr/bin/time -v "$bin/veltrane-render" --size 4800 -o "$work/memory4800.png" \
  2>"$work/time4800.txt" >/dev/null
echo "== the PNG file's bytes, beside zlib and libdeflate over the same rows"
"$bin/engine_bench" --benchmark_filter='^(EncodePngFile|ZlibLevel6OfUpRows|LibdeflateLevel6OfUpRows)/' \
  "${median_flags[@]}" --benchmark_out="$work/png.json"

"$python" - "$work" <<'PYTHON'
import glob, json, re, sys, statistics
work = sys.argv[1]

def aggregates(name):
    """{benchmark: {aggregate: run}} of a Google Benchmark JSON file."""
    runs = {}
    for run in json.load(open(f"{work}/{name}.json"))["benchmarks"]:
        runs.setdefault(run["run_name"], {})[run.get("aggregate_name", "")] = run
    return runs

def ms(run, key="real_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run[key] * scale

def spread(runs, key="real_time"):
    median, stddev = ms(runs["median"], key), ms(runs["stddev"], key)
    return f"{median:.3f} ms (sd {stddev:.3f})"

def taking_turns(rounds, ours_name, peer_name, digits):
    """Prints each round's times, (ours, peer) in ms, and their ratio; returns the median ratio."""
    for ours, peer in rounds:
        print(f"   taking turns: {ours_name} {ours:.{digits}f} ms, {peer_name} {peer:.1f} ms, "
              f"{peer / ours:.2f} x")
    return statistics.median(peer / ours for ours, peer in rounds)

verdicts = []
def verdict(number, text, met):
    verdicts.append(met)
    print(f"{number}. {text}: {'met' if met else 'NOT MET'}")

calcul = aggregates("calcul")
ours_ns = calcul["BM_EvaluateFormula"]["median"]["time/eval"] * 1e9
peer_ns = calcul["BM_Muparser"]["median"]["time/eval"] * 1e9
renderings = aggregates("renderings")
keystroke = aggregates("keystroke")
text = open(f"{work}/matplotlib.txt").read()
mpl_draw = float(re.search(r"matplotlib_draw_median_ms=([\d.]+)", text).group(1))
mpl_161 = float(re.search(r"matplotlib_161_draws_ms=([\d.]+)", text).group(1))
mpl_161_cpu = float(re.search(r"matplotlib_161_draws_ms=.* cpu=([\d.]+)", text).group(1))
processes = open(f"{work}/processes.txt").read()
process_ratio = float(re.search(r"gnuplot_ratio=([\d.]+)", processes).group(1))
png_ratio = float(re.search(r"matplotlib_png_ratio=([\d.]+)", processes).group(1))
peak_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                        open(f"{work}/time.txt").read()).group(1))

print()
print("== ratios (medians of wall-clock time; CPU time in brackets where a peer runs in process)")
whole = renderings["WholeSurface"]
progressive = renderings["Progressive"]
print(f"   EvaluateFormula {ours_ns:.1f} ns/eval, muparser parse-once {peer_ns:.1f} ns/eval")
verdict(1, f"evaluation at {ours_ns / peer_ns:.2f} x muparser's time (target <= 1.0)",
        ours_ns <= peer_ns)
print(f"   whole surface {spread(whole)}, matplotlib draw {mpl_draw:.1f} ms "
      f"({mpl_draw / ms(whole['median']):.1f} x, measured minutes apart)")
rounds = []
for path in sorted(glob.glob(f"{work}/paired-ours-*.json")):
    round_name = path.rsplit("-", 1)[1].split(".")[0]
    ours = aggregates(f"paired-ours-{round_name}")["WholeSurface"]["median"]
    peer = open(f"{work}/paired-matplotlib-{round_name}.txt").read()
    peer_ms = float(re.search(r"matplotlib_draw_median_ms=([\d.]+)", peer).group(1))
    rounds.append((ms(ours), peer_ms))
whole_ratio = taking_turns(rounds, "whole surface", "matplotlib draw", 3)
verdict(2, f"whole surface {whole_ratio:.1f} x faster than matplotlib, the median of "
           f"{len(rounds)} rounds taking turns (target >= 50)", whole_ratio >= 50)
print(f"   progressive {spread(progressive)}, matplotlib 161 draws {mpl_161:.0f} ms")
prog_ratio = mpl_161 / ms(progressive["median"])
prog_ratio_cpu = mpl_161_cpu / ms(progressive["median"], "cpu_time")
verdict(3, f"progressive {prog_ratio:.0f} x faster than matplotlib's 161 draws "
           f"[{prog_ratio_cpu:.0f} x] (target >= 100)", prog_ratio >= 100)
verdict(4, f"veltrane-render {process_ratio:.2f} x faster than gnuplot's PNG, the median of "
           f"the rounds above taking turns (target >= 6)", process_ratio >= 6)
verdict(5, f"peak memory of veltrane-render {peak_kb / 1024:.1f} MB (target <= 8.2 MB)",
        peak_kb <= 8.2 * 1024)
worst = max(ms(keystroke[name]["median"]) for name in keystroke)
for name in sorted(keystroke):
    print(f"   {name}: {spread(keystroke[name])}")
verdict(6, f"keystroke to picture on screen {worst:.2f} ms (target <= 16 ms)", worst <= 16)
sizes = aggregates("sizes")
size_ms = {int(name.split("/")[1]): ms(runs["median"]) for name, runs in sizes.items()}
for side, time_ms in sorted(size_ms.items()):
    print(f"   whole surface at {side} x {side}: {time_ms:.1f} ms, "
          f"{time_ms * 1e6 / side / side:.2f} ns a pixel")
growth = (size_ms[4800] / size_ms[600]) / 64
verdict(7, f"whole surface at 4800 takes {growth:.2f} x the time that the pixels' growth "
           f"from 600 gives (target <= 1)", growth <= 1)
verdict(8, f"2400 x 2400 PNG {png_ratio:.1f} x faster than matplotlib's savefig, the median "
           f"of the rounds above taking turns (target >= 25)", png_ratio >= 25)
peak4800_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                            open(f"{work}/time4800.txt").read()).group(1))
limit_mb = 3 * 4800 * 4800 * 3 / 2**20 + 40
verdict(9, f"peak memory at 4800 x 4800 {peak4800_kb / 1024:.1f} MB (target <= {limit_mb:.0f} MB)",
        peak4800_kb / 1024 <= limit_mb)
png_bytes = {name: runs["median"]["bytes"] for name, runs in aggregates("png").items()}
ours_bytes, zlib_bytes = png_bytes["EncodePngFile/2400"], png_bytes["ZlibLevel6OfUpRows/2400"]
verdict(10, f"2400 x 2400 PNG file {ours_bytes:.0f} bytes, zlib level 6 over the same rows "
            f"{zlib_bytes:.0f} (target: no larger)", ours_bytes <= zlib_bytes)
print(f"{sum(verdicts)} of {len(verdicts)} targets met")
PYTHON
