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

"$root/fuzz/build.sh" "$build" >/dev/null

# target: time limit of one input in seconds, longest input, dictionary.
declare -A timeout=([fuzz_evaluate]=1 [fuzz_numbers]=1 [fuzz_render]=1 [fuzz_progressive]=2)
declare -A max_len=([fuzz_evaluate]=4096 [fuzz_numbers]=512 [fuzz_render]=1024 [fuzz_progressive]=1024)
declare -A dict=([fuzz_evaluate]=evaluate.dict [fuzz_numbers]=numbers.dict
                 [fuzz_render]=evaluate.dict [fuzz_progressive]=evaluate.dict)
timeout[fuzz_panel_file]=1 max_len[fuzz_panel_file]=70000 dict[fuzz_panel_file]=panel-file.dict

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_evaluate fuzz_numbers fuzz_render fuzz_progressive)
[ $# -gt 0 ] || targets+=(fuzz_panel_file)

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The time limit is wall-clock time: on a busy machine an input that takes a
# few milliseconds can be starved past it. A timeout is therefore run again on
# its own; only one that is over the limit again is a finding.
timeout_reproduces() {
  local target=$1 input=$2
  ! "$build/$target" -timeout="${timeout[$target]}" "$input" >"$input.replay.log" 2>&1
}

mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
  work="$build/run/$target"
  rm -rf "$work"
  mkdir -p "$work"
  echo "== $target: ${seconds}s"
  started=$(date +%s)
  if ! "$build/$target" "$work" "$root/fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout="${timeout[$target]}" -max_len="${max_len[$target]}" \
      -dict="$root/fuzz/${dict[$target]}" -artifact_prefix="$findings/$target-" \
      -print_final_stats=1 >"$build/$target.log" 2>&1; then
    input=$(find "$findings" -name "$target-*" ! -name '*.log' -newermt "@$started" | head -n 1)
    if [[ "$input" == *"/$target-timeout-"* ]] && ! timeout_reproduces "$target" "$input"; then
      echo "warning: $input timed out while the machine was busy and runs in time on its own"
    else
      failed+=("$target")
      tail -n 40 "$build/$target.log"
    fi
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^Done' "$build/$target.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in $findings, logs in $build/*.log)" >&2
  exit 1
fi
echo "No findings."
