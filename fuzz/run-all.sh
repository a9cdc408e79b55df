#!/usr/bin/env bash
# Builds the fuzz targets (quick when they are up to date) and runs each for
# SECONDS, seeded from fuzz/corpus/<target>/. What a run finds is kept in
# build/fuzz/findings/ and makes the script exit non-zero. The committed
# corpus is only read; new inputs go to a fresh folder under build/fuzz/run/.
#
# Usage: fuzz/run-all.sh SECONDS [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: fuzz/run-all.sh SECONDS [TARGET...]}"
shift
build="$root/build/fuzz"
findings="$build/findings"

mkdir -p "$build"
if ! "$root/fuzz/build.sh" "$build" >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log"
  echo "The fuzz targets do not build (log in $build/build.log)." >&2
  exit 1
fi

# target: time limit of one input in seconds, longest input, dictionary.
declare -A timeout=([fuzz_evaluate]=1 [fuzz_numbers]=1 [fuzz_render]=1 [fuzz_progressive]=2)
declare -A max_len=([fuzz_evaluate]=1024 [fuzz_numbers]=512 [fuzz_render]=512 [fuzz_progressive]=512)
declare -A dict=([fuzz_evaluate]=evaluate.dict [fuzz_numbers]=numbers.dict
                 [fuzz_render]=evaluate.dict [fuzz_progressive]=evaluate.dict)
timeout[fuzz_panel_file]=1 max_len[fuzz_panel_file]=70000 dict[fuzz_panel_file]=panel-file.dict
timeout[fuzz_png]=1 max_len[fuzz_png]=4096
timeout[fuzz_wide]=1 max_len[fuzz_wide]=256 dict[fuzz_wide]=numbers.dict
# The targets that keep their evaluator or plotters from one input to the
# next grow them now and then, and libFuzzer would run each such input again
# under LeakSanitizer; a leak is still reported when the run ends.
declare -A leaks=([fuzz_evaluate]=0 [fuzz_numbers]=1 [fuzz_render]=0 [fuzz_progressive]=0 [fuzz_panel_file]=1
                  [fuzz_png]=1 [fuzz_wide]=1)

targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(fuzz_evaluate fuzz_numbers fuzz_render fuzz_progressive fuzz_panel_file fuzz_png
           fuzz_wide)

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The time limit is wall-clock time: on a busy machine an input that takes a
# few milliseconds can be starved past it. A timeout is therefore run again on
# its own; only one that is over the limit again is a finding, and otherwise
# the run goes on from its corpus for the time that is left.
timeout_reproduces() {
  local target=$1 input=$2
  ! "$build/$target" -timeout="${timeout[$target]}" "$input" >"$input.replay.log" 2>&1
}

# Runs TARGET until SECONDS have passed from its start; true when nothing
# was found. Each piece of the run appends its log to $build/TARGET.log.
fuzz_for() {
  local target=$1 work=$2 deadline=$(($(date +%s) + seconds)) left started input
  : >"$build/$target.log"
  while left=$((deadline - $(date +%s))); [ "$left" -gt 0 ]; do
    started=$(date +%s)
    if "$build/$target" "$work" "$root/fuzz/corpus/$target" \
        -max_total_time="$left" -timeout="${timeout[$target]}" -max_len="${max_len[$target]}" \
        -detect_leaks="${leaks[$target]}" ${dict[$target]:+-dict="$root/fuzz/${dict[$target]}"} \
        -artifact_prefix="$findings/$target-" -print_final_stats=1 >>"$build/$target.log" 2>&1; then
      return 0
    fi
    input=$(find "$findings" -name "$target-*" ! -name '*.log' -newermt "@$started" | head -n 1)
    if [[ "$input" != *"/$target-timeout-"* ]] || timeout_reproduces "$target" "$input"; then
      return 1
    fi
    echo "warning: $input timed out while the machine was busy and runs in time on its own"
  done
}

mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
  work="$build/run/$target"
  rm -rf "$work"
  mkdir -p "$work"
  echo "== $target: ${seconds}s"
  if ! fuzz_for "$target" "$work"; then
    failed+=("$target")
    tail -n 40 "$build/$target.log"
  fi
  awk '/^stat::number_of_executed_units/ { units += $2 }
       /^stat::peak_rss_mb/ { if ($2 > rss) rss = $2 }
       END { printf "stat::number_of_executed_units: %d\nstat::peak_rss_mb: %d\n", units, rss }' \
    "$build/$target.log"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in $findings, logs in $build/*.log)" >&2
  exit 1
fi
echo "No findings."
