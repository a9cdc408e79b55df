#!/usr/bin/env bash
# Runs clang-tidy, as .clang-tidy configures it, over the project's sources
# in src/ (each .cpp, and the project headers it includes) with the compile
# database of the optimised build; prints every finding and fails on any.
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
#   PATH: folders or files under src/ to check instead of all of src/. A
#         header is checked, and fixed, through the .cpp files of the paths
#         that include it, and only when it lies under one of the paths.
# Environment: VELTRANE_TIDY_BUILD, the build folder whose
#   compile_commands.json is read (build/release, configured if missing);
#   VELTRANE_TIDY_JOBS, parallel clang-tidy runs (2, or nproc if less).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${VELTRANE_TIDY_BUILD:-build/release}"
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
[ ${#paths[@]} -gt 0 ] || paths=(src)

# Each path as an absolute, regex-quoted prefix; all of them must be in src/.
prefixes=()
for path in "${paths[@]}"; do
  full="$(realpath -m "$path")"
  case "$full/" in
    "$root/src/"*) ;;
    *) echo "check-tidy: $path is not under src/" >&2; exit 2 ;;
  esac
  [ -d "$full" ] && full="$full/"
  prefixes+=("$(printf '%s' "$full" | sed 's/[][\.*^$+?(){}|]/\\&/g')")
done
selection="^($(IFS='|'; echo "${prefixes[*]}"))"

if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# The sources of the selection that the build compiles; generated ones (the
# toolkit's meta-object code) lie in the build folder and are never checked.
count=$(python3 - "$build/compile_commands.json" "$selection" <<'EOF'
import json, os, re, sys
entries = json.load(open(sys.argv[1]))
selected = re.compile(sys.argv[2])
print(len({f for f in (os.path.join(e["directory"], e["file"]) for e in entries)
           if selected.search(os.path.normpath(f))}))
EOF
)
if [ "$count" -eq 0 ]; then
  echo "check-tidy: no compiled source under ${paths[*]}" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if $fix; then
  # The renames only: other checks' fix-its, offered once by each translation
  # unit that includes a header, would be inserted as many times. clang-tidy
  # applies no two fixes that overlap, and the renames of two variables that
  # one [&] captures overlap there: each pass renames one more of them.
  for pass in 1 2 3 4 5 6 7 8; do
    rm -rf "$work/apply" "$work/all.yaml"
    mkdir "$work/apply"
    "$run_clang_tidy" -p "$build" -j "$jobs" -quiet -clang-tidy-binary "$clang_tidy" \
      -header-filter "$selection" -checks='-*,readability-identifier-naming' \
      -export-fixes "$work/all.yaml" "$selection" >/dev/null 2>&1 || true
    [ -f "$work/all.yaml" ] || { echo "check-tidy: clang-tidy wrote no fixes file" >&2; exit 2; }
    python3 "$root/scripts/tidy-fixes.py" "$work/all.yaml" "$work/apply/fixes.yaml" >"$work/kept"
    head -n -1 "$work/kept"
    left=$(tail -n 1 "$work/kept")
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
"$run_clang_tidy" -p "$build" -j "$jobs" -quiet -clang-tidy-binary "$clang_tidy" \
  -header-filter "$selection" "$selection" 2>&1 |
  sed -e 's/\x1b\[[0-9;]*m//g' |
  grep -v -E "^$clang_tidy |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$"
status=${PIPESTATUS[0]}
set -e

if [ "$status" -ne 0 ]; then
  echo "check-tidy: findings in ${paths[*]} (scripts/check-tidy.sh --fix applies the renames)" >&2
  exit 1
fi
echo "check-tidy: $count sources under ${paths[*]}, no finding."
