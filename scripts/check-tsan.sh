#!/usr/bin/env bash
# Builds the engine's tests under ThreadSanitizer in build/tsan (only
# engine_tests and what it links) and runs them with ctest. The engine
# renders on two threads that hand work to each other through atomics of
# their own (Worker, EntryClaims, BandPainter, WholeGridFill); a data race
# between them fails the run with ThreadSanitizer's report.
#
# Left out, since ThreadSanitizer makes them minutes long and they add no
# thread to what the rest covers:
# - FacetPainter.PassesFromMemoryMatchThePlainLoop and the whole-surface
#   case of picture-sized facets (with either occlusion) paint large facets
#   and compare every pixel with the plain loop; the split passes they use
#   run in every other rendering test here;
# - the three widest and the two tallest picture sizes paint the same way on
#   the same two threads as the smaller sizes, over pictures up to 8,192
#   pixels wide;
# - the progressive rendering's cases (with either occlusion) that only
#   change the picture's geometry (picture-sized facets, a small window, a
#   cone, a collapsed grid) hand strips between the threads as the defaults
#   do; its cases with faults stay;
# - the plain renderings' reading of t, FacetOrder's quicksort records and
#   FacetShader's random facets never start a second thread.
# The reference's tests are plain, one thread, and not built here.
#
# Usage: scripts/check-tsan.sh [CTEST-ARGS...]   e.g. -R WholeGridFill
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${VELTRANE_TSAN_BUILD:-build/tsan}"
jobs=$(nproc)

# Line tables (-g1) are all ThreadSanitizer's report needs; the files
# compile in batches (a unity build), as in the sanitizer build.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DVELTRANE_TSAN=ON -DVELTRANE_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$build" -j "$jobs" --target engine_tests

# Any report fails the test that made it; a suppression, with its reason,
# goes in tests/engine/tsan-suppressions.txt.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/engine/tsan-suppressions.txt${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
left_out='^engine\.(FacetPainter\.PassesFromMemoryMatchThePlainLoop'
left_out+='|FastRenderings/WholeSurface(Exact)?\.MatchesThePlainRendering/facets_the_size_of_the_picture.*'
left_out+='|Engine/PictureSizes\.FastRenderingMatchesThePlainOne/(edges_beyond_the_wide_tracer|one_wider_than_kept_runs|widest_with_kept_runs|tall__progressive|largest_height)( .*)?'
left_out+='|FastRenderings/Progressive(Exact)?\.MatchesThePlainRendering/(picture_sized_facets_in_the_last_bands|small_window__triangles_off_the_image|a_cone__equal_depths_at_its_apex|collapsed_grid_beside_the_axis_strip)( .*)?'
left_out+='|VariableT\.ThePlainRenderingsReadItToo'
left_out+='|FacetOrder\.NamesTheQuicksortsRecordsForDepthsOfEveryKind'
left_out+='|FacetShader\.GivesShadeFacetsColourOrFaultForRandomFacets)$'
cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs" -R '^engine\.' -E "$left_out" "$@"
