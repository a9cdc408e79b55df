#!/usr/bin/env bash
# Fails when a program loads a library of a GUI toolkit or what comes with
# one: Qt, X11 and xcb, OpenGL and EGL, ICU. The command-line tools must run
# on a machine that has none of them, such as a headless server.
#
#   check-tool-libraries.sh PROGRAM ...
set -euo pipefail

[ $# -gt 0 ] || {
  echo "usage: check-tool-libraries.sh PROGRAM ..." >&2
  exit 2
}

# The library names, as ldd lists them, that only a GUI stack brings.
gui_libraries='^[[:space:]]*lib(Qt[0-9]|X11|X[a-z]|xcb|GL|EGL|OpenGL|icu)'

status=0
for program in "$@"; do
  if ! libraries=$(ldd "$program" 2>&1); then
    echo "FAIL: ldd cannot list the libraries of $program: $libraries" >&2
    exit 1
  fi
  if found=$(grep -E "$gui_libraries" <<<"$libraries"); then
    echo "FAIL: $(basename "$program") loads GUI libraries:" >&2
    echo "$found" >&2
    status=1
  else
    echo "$(basename "$program"): $(grep -c '=>' <<<"$libraries") libraries, none of a GUI toolkit"
  fi
done
exit $status
