#!/usr/bin/env bash
# Checks that every C++ source of the project (src, tests, bench, fuzz) is
# laid out as .clang-format says; prints each difference and fails on any.
# With --fix, reformats the files in place instead.
#
# Usage: scripts/check-format.sh [--fix] [PATH...]
#   PATH: files or folders to check instead of all four folders.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
clang_format="${CLANG_FORMAT:-clang-format}"

mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then
  mode=(-i)
  shift
fi
paths=("$@")
[ ${#paths[@]} -gt 0 ] || paths=(src tests bench fuzz)

mapfile -t files < <(find "${paths[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ file in ${paths[*]}" >&2
  exit 1
fi
"$clang_format" "${mode[@]}" "${files[@]}"
echo "check-format: ${#files[@]} files laid out as .clang-format says."
