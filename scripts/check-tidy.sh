#!/usr/bin/env bash
# Runs clang-tidy, as .clang-tidy configures it, over the project's sources
# in src/ (each .cpp, and the project headers it includes), and the names
# of the tests, benchmarks and fuzz targets (with the rules that
# tests/.clang-tidy and bench/.clang-tidy narrow for them); prints every
# finding and fails on any. Every unit is read in batches (a unity build), so
# that the toolkit's headers, which most of the time goes to, are read once a
# batch instead of once a file: src/ in the batches that the sanitizer build
# compiles, from a build folder configured for this and never built; the
# tests and benchmarks in the optimised build's own batches, whose generated
# Qt sources they include. A batch is checked when any of its files is
# selected, and its findings are kept to the selected files and headers.
# src/ gets every check but the one against including a .cpp file, which is
# what a batch does; the tests' and benchmarks' batches are checked for names
# only, since the bug checks are for the code the programs run. The fuzz
# targets, which their own clang build compiles, are checked
# with the flags of that build that decide what they see (the grid's
# divisions).
# With --fix, applies the renames of readability-identifier-naming, across
# the headers too (other findings are fixed by hand): review the diff, build,
# and run the tests after a fix. clang-tidy 14 also "renames" a lambda's
# capture default when the lambda uses a renamed variable ([&] becomes
# [name], a copy; llvm-project issue 57471), and a captured this when the
# class is renamed; scripts/tidy-fixes.py drops those replacements. Where
# the renames of three or more variables meet at one capture, clang-tidy
# offers none of them: the check after a fix lists those, to rename by hand.
#
# Usage: scripts/check-tidy.sh [--fix] [PATH...]
#   PATH: folders or files under src/, tests/, bench/ or fuzz/ to check
#         instead of all four. A header is checked, and fixed, through the
#         units of the paths that include it, and only when it lies under
#         one of the paths.
# Environment: VELTRANE_TIDY_BUILD, the optimised build folder whose
#   compile_commands.json is read for the tests (build/release, configured
#   if missing); VELTRANE_TIDY_UNITY_BUILD, the folder configured each run
#   for src/'s batches (build/tidy);
#   VELTRANE_TIDY_JOBS, parallel clang-tidy runs (2, or nproc if less).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${VELTRANE_TIDY_BUILD:-build/release}"
unity_build="${VELTRANE_TIDY_UNITY_BUILD:-build/tidy}"
jobs="${VELTRANE_TIDY_JOBS:-$(( $(nproc) < 2 ? $(nproc) : 2 ))}"
clang_tidy="$(command -v "${CLANG_TIDY:-clang-tidy}")"
run_clang_tidy="${RUN_CLANG_TIDY:-run-clang-tidy}"
replacements="${CLANG_APPLY_REPLACEMENTS:-clang-apply-replacements}"
command -v "$replacements" >/dev/null || replacements=clang-apply-replacements-14

fix=false
if [ "${1:-}" = "--fix" ]; then
  fix=true
  command -v "$replacements" >/dev/null || {
    echo "check-tidy: --fix needs $replacements" >&2
    exit 2
  }
  shift
fi
paths=("$@")
[ ${#paths[@]} -gt 0 ] || paths=(src tests bench fuzz)

# Each path as an absolute, regex-quoted prefix, in src/ or in the other
# three folders; every path must lie in one of them.
src_prefixes=()
other_prefixes=()
for path in "${paths[@]}"; do
  full="$(realpath -m "$path")"
  [ -d "$full" ] && full="$full/"
  prefix="$(printf '%s' "$full" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
  case "$full" in
    "$root/src/"*) src_prefixes+=("$prefix") ;;
    "$root/tests/"* | "$root/bench/"* | "$root/fuzz/"*) other_prefixes+=("$prefix") ;;
    *) echo "check-tidy: $path is not under src/, tests/, bench/ or fuzz/" >&2; exit 2 ;;
  esac
done
regex_of() { if [ $# -gt 0 ]; then (IFS='|'; echo "^($*)"); else echo '^$'; fi; }
src_selection="$(regex_of "${src_prefixes[@]}")"
other_selection="$(regex_of "${other_prefixes[@]}")"

if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# Configured again each run, so that its batches hold the files as they are.
cmake -S . -B "$unity_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Two compile databases: the batches that compile the selected files of
# src/, and those that compile the selected test and benchmark files. The
# toolkit's generated sources are never checked.
counts=$(python3 - "$root" "$unity_build/compile_commands.json" "$build/compile_commands.json" \
  "$src_selection" "$other_selection" "$work" <<'EOF'
import json, os, re, sys
root, unity_database, database, src_sel, other_sel, work = sys.argv[1:]
src_sel, other_sel = re.compile(src_sel), re.compile(other_sel)

def units(database, selection):
    """The database's units that compile a selected file, themselves or in a batch."""
    chosen = {}
    for e in json.load(open(database)):
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        files = [path]
        if path.endswith(".cxx") and "/Unity/" in path:
            files = re.findall(r'#include "([^"]+)"', open(path).read())
        if any(selection.search(f) for f in files):
            chosen[path] = e
    return chosen

src = units(unity_database, src_sel)
other = units(database, other_sel)
# The fuzz targets as fuzz/CMakeLists.txt compiles them, but for the
# sanitizers and libFuzzer's coverage, which change no name and no check.
fuzz = os.path.join(root, "fuzz")
for name in sorted(os.listdir(fuzz)):
    path = os.path.join(fuzz, name)
    if name.endswith(".cpp") and other_sel.search(path):
        other[path] = {"directory": fuzz, "file": path, "arguments": [
            "clang++", "-std=c++20", "-I" + os.path.join(root, "src"),
            "-I" + os.path.join(root, "tests"),
            "-DVELTRANE_GRID_R_DIVISIONS=12", "-DVELTRANE_GRID_S_DIVISIONS=6",
            "-c", path]}
for name, chosen in (("src", src), ("other", other)):
    os.makedirs(os.path.join(work, name))
    with open(os.path.join(work, name, "compile_commands.json"), "w") as f:
        json.dump(list(chosen.values()), f)
    print(len(chosen))
EOF
)
src_count=$(echo "$counts" | sed -n 1p)
other_count=$(echo "$counts" | sed -n 2p)
if [ "$src_count" -eq 0 ] && [ "$other_count" -eq 0 ]; then
  echo "check-tidy: no compiled source under ${paths[*]}" >&2
  exit 2
fi

# Runs clang-tidy over each database that holds a unit, its findings kept to
# the selection's files; the arguments go to run-clang-tidy. With
# -export-fixes FILE, the second run's fixes go to FILE.other.
run_tidy() {
  local status=0
  local args=("$@")
  if [ "$src_count" -gt 0 ]; then
    "$run_clang_tidy" -p "$work/src" -j "$jobs" -quiet -clang-tidy-binary "$clang_tidy" \
      -header-filter "$src_selection" -checks=-bugprone-suspicious-include "${args[@]}" ||
      status=$?
  fi
  # The other units are checked for names only.
  if [ "$other_count" -gt 0 ]; then
    if [ ${#args[@]} -ge 2 ] && [ "${args[-2]}" = "-export-fixes" ]; then
      args[-1]="${args[-1]}.other"
    fi
    "$run_clang_tidy" -p "$work/other" -j "$jobs" -quiet -clang-tidy-binary "$clang_tidy" \
      -header-filter "$other_selection" -checks='-*,readability-identifier-naming' \
      "${args[@]}" || status=$?
  fi
  return $status
}

if $fix; then
  # The renames only: other checks' fix-its, offered once by each translation
  # unit that includes a header, would be inserted as many times. clang-tidy
  # applies no two fixes that overlap, and the renames of two variables that
  # one [&] captures overlap there: each pass renames one more of them.
  for pass in 1 2 3 4 5 6 7 8; do
    rm -rf "$work/apply" "$work"/all.yaml*
    mkdir "$work/apply"
    run_tidy -checks='-*,readability-identifier-naming' -export-fixes "$work/all.yaml" \
      >/dev/null 2>&1 || true
    left=0
    for fixes in "$work"/all.yaml*; do
      [ -f "$fixes" ] || { echo "check-tidy: clang-tidy wrote no fixes file" >&2; exit 2; }
      python3 "$root/scripts/tidy-fixes.py" "$fixes" "$work/apply/$(basename "$fixes").yaml" \
        >"$work/kept"
      head -n -1 "$work/kept"
      left=$((left + $(tail -n 1 "$work/kept")))
    done
    echo "check-tidy: pass $pass, $left replacements"
    [ "$left" -gt 0 ] || break
    "$replacements" "$work/apply"
  done
  echo "check-tidy: renames applied to ${paths[*]}. Review the diff, build, run the"
  echo "tests, and run scripts/check-tidy.sh again for what is left to fix by hand."
  exit 0
fi

# run-clang-tidy prints each command line it runs and colours the findings;
# only the findings are kept.
set +e
run_tidy 2>&1 |
  sed -e 's/\x1b\[[0-9;]*m//g' |
  grep -v -E "^$clang_tidy |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$"
status=${PIPESTATUS[0]}
set -e

if [ "$status" -ne 0 ]; then
  echo "check-tidy: findings in ${paths[*]} (scripts/check-tidy.sh --fix applies the renames)" >&2
  exit 1
fi
echo "check-tidy: $src_count units of src/ and $other_count units of the tests, benchmarks" \
  "and fuzz targets under ${paths[*]}, no finding."
