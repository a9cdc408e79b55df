#!/usr/bin/env bash
# Installs a finished build into a staging folder (DESTDIR) and builds its
# Debian package, then checks what went where: the file list, the programs,
# the desktop entry, the icons, the manual pages against the tools' --help,
# and the package's contents and fields. Nothing is installed on the system.
#
#   check-package.sh BUILD_DIR WORK_DIR EXPECTED_FILES
set -euo pipefail

build=$1
work=$2
expected=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in cmake cpack dpkg-deb desktop-file-validate groff identify gzip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

rm -rf "$work"
mkdir -p "$work"
stage=$work/stage
usr=$stage/usr

# The list of regular files under a folder, relative to it, sorted.
list_files() {
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

check_staging_install() {
  DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
  list_files "$usr" >"$work/installed.txt"
  diff -u "$expected" "$work/installed.txt" >&2 ||
    fail "the staging install is not the expected file list"
}

check_programs() {
  local bin=$usr/bin
  local value
  value=$("$bin/veltrane-eval" -r 0.5 -s 0.25 'r+s')
  [ "$value" = $'0.75\t' ] || fail "installed veltrane-eval printed '$value'"
  "$bin/veltrane-render" -o "$work/surface.png" >/dev/null || fail "installed veltrane-render failed"
  [ "$(identify -format %wx%h "$work/surface.png")" = 600x600 ] ||
    fail "installed veltrane-render did not write a 600x600 picture"
  # The desktop program needs a display; its links show it is the Qt program.
  readelf -d "$bin/veltrane" | grep -q 'NEEDED.*libQt6Widgets' ||
    fail "bin/veltrane is not linked with Qt Widgets"
}

check_desktop_entry() {
  local entry=$usr/share/applications/veltrane.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects veltrane.desktop"
  grep -qx 'Exec=veltrane' "$entry" || fail "the desktop entry does not start veltrane"
  grep -qx 'Icon=veltrane' "$entry" || fail "the desktop entry does not name the veltrane icon"
  local size icon
  for size in 48 128 256; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/veltrane.png
    [ "$(identify -format '%wx%h %[channels]' "$icon")" = "${size}x${size} srgba" ] ||
      fail "$icon is not a ${size}x${size} picture with transparency"
  done
}

# The options a text names: words that start with - or -- and a letter,
# standing after a blank, a comma, a parenthesis or at the start of a line.
options_in() {
  grep -oE '(^|[[:space:],(])--?[a-z]([a-z0-9-]*[a-z0-9])?' | sed -E 's/^[[:space:],(]//' |
    LC_ALL=C sort -u
}

check_manual_pages() {
  local man1=$usr/share/man/man1 page
  for page in veltrane veltrane-eval veltrane-render; do
    gzip -t "$man1/$page.1.gz" || fail "$page.1.gz is not a gzip file"
    zcat "$man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>"$work/groff.log"
    [ ! -s "$work/groff.log" ] || fail "groff warns about $page.1: $(cat "$work/groff.log")"
  done
  # Each tool's manual page and its --help name the same options.
  local tool
  for tool in veltrane-eval veltrane-render; do
    "$usr/bin/$tool" --help | options_in >"$work/$tool.help-options"
    zcat "$man1/$tool.1.gz" | groff -man -Tascii -rLL=2000n -rHY=0 -P-cbou 2>/dev/null |
      options_in >"$work/$tool.man-options"
    diff -u "$work/$tool.help-options" "$work/$tool.man-options" >&2 ||
      fail "the options of $tool --help and of $tool.1 differ"
  done
}

check_package() {
  cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
  local debs=("$work"/package/veltrane_*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single veltrane_*.deb"
  fi
  local deb=${debs[0]}
  dpkg-deb --contents "$deb" >"$work/contents.txt"
  awk '$1 ~ /^-/ { print $6 }' "$work/contents.txt" | sed 's|^\./usr/||' | LC_ALL=C sort \
    >"$work/packaged.txt"
  diff -u "$expected" "$work/packaged.txt" >&2 || fail "the package does not hold the expected files"

  field() { dpkg-deb --field "$deb" "$1"; }
  [ "$(field Package)" = veltrane ] || fail "package name is '$(field Package)'"
  [ "$(field Section)" = graphics ] || fail "section is '$(field Section)'"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
  [ -n "$(field Maintainer)" ] || fail "no maintainer"
  [ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
  # dpkg-shlibdeps found the libraries the programs link.
  local depends
  depends=$(field Depends)
  local library pattern
  for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    pattern="(^|, )${library//+/\\+}( |,|$)"
    [[ $depends =~ $pattern ]] || fail "Depends lacks $library: $depends"
  done
  echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, Installed-Size $(field Installed-Size) KiB"
}

check_staging_install
check_programs
check_desktop_entry
check_manual_pages
check_package
echo "staging install and package: all checks passed"
