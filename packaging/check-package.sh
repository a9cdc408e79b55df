#!/usr/bin/env bash
# Installs a finished build into a staging folder (DESTDIR) and builds its two
# Debian packages, then checks what went where: the file list, the programs
# and their version, the desktop entry, the icons, the AppStream metadata, the
# manual pages against the tools' --help, each package's documents, contents,
# fields and dependencies, and lintian's verdict on each. The command-line
# tools are also run from the unpacked veltrane-tools package alone, and must
# load no library of a GUI toolkit. Nothing is installed on the system.
#
#   check-package.sh BUILD_DIR WORK_DIR EXPECTED_FILES
#
# EXPECTED_FILES has a line "PACKAGE PATH" for every file, PATH under /usr.
set -euo pipefail

build=$1
work=$2
expected=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in cmake cpack dpkg-deb dpkg-parsechangelog desktop-file-validate appstreamcli lintian \
  groff identify gzip ldd; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

# The one version of everything: the CMake project's.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

rm -rf "$work"
mkdir -p "$work"
stage=$work/stage
usr=$stage/usr
packages=(veltrane-tools veltrane)

# The list of regular files under a folder, relative to it, sorted.
list_files() {
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

# The expected files of one package, or of all when none is named.
expected_files() {
  awk -v package="${1:-}" 'package == "" || $1 == package { print $2 }' "$expected" |
    LC_ALL=C sort
}

check_staging_install() {
  DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
  list_files "$usr" >"$work/installed.txt"
  diff -u <(expected_files) "$work/installed.txt" >&2 ||
    fail "the staging install is not the expected file list"
}

# The command-line tools in BIN render and evaluate.
check_tools_run() {
  local bin=$1 value
  value=$("$bin/veltrane-eval" -r 0.5 -s 0.25 'r+s')
  [ "$value" = $'0.75\t' ] || fail "$bin/veltrane-eval printed '$value'"
  "$bin/veltrane-render" -o "$work/surface.png" >/dev/null || fail "$bin/veltrane-render failed"
  [ "$(identify -format %wx%h "$work/surface.png")" = 600x600 ] ||
    fail "$bin/veltrane-render did not write a 600x600 picture"
}

check_programs() {
  local bin=$usr/bin program printed
  check_tools_run "$bin"
  "$here/check-tool-libraries.sh" "$bin/veltrane-render" "$bin/veltrane-eval" >/dev/null
  # The desktop program needs a display; its links show it is the Qt program.
  readelf -d "$bin/veltrane" | grep -q 'NEEDED.*libQt6Widgets' ||
    fail "bin/veltrane is not linked with Qt Widgets"
  # Each program tells the project's version, the desktop program too
  # without a display.
  for program in veltrane veltrane-eval veltrane-render; do
    printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$program" --version) ||
      fail "$program --version failed"
    [ "$printed" = "$program $version" ] || fail "$program --version printed '$printed'"
  done
}

check_desktop_entry() {
  local entry=$usr/share/applications/veltrane.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects veltrane.desktop"
  grep -qx 'Exec=veltrane %f' "$entry" || fail "the desktop entry does not start veltrane"
  grep -qx 'Icon=veltrane' "$entry" || fail "the desktop entry does not name the veltrane icon"
  local size icon
  for size in 48 128 256; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/veltrane.png
    [ "$(identify -format '%wx%h %[channels]' "$icon")" = "${size}x${size} srgba" ] ||
      fail "$icon is not a ${size}x${size} picture with transparency"
  done
}

# The metadata passes appstreamcli with no warning (offline: the screenshots'
# addresses are not fetched), launches the installed desktop entry, states
# the project's version and shows pictures that docs/pictures has.
check_metainfo() {
  local metainfo=$usr/share/metainfo/org.example.veltrane.metainfo.xml picture
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli rejects the metadata: $(cat "$work/appstream.txt")"
  if grep -qE '^[EW]:' "$work/appstream.txt"; then
    fail "appstreamcli warns about the metadata: $(cat "$work/appstream.txt")"
  fi
  grep -q '<launchable type="desktop-id">veltrane.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch veltrane.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the metadata's release is not version $version"
  grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metadata names no licence"
  for picture in $(grep -oE 'docs/pictures/[^<]+' "$metainfo"); do
    [ -f "$root/$picture" ] || fail "the metadata shows $picture, which is not in the repository"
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

# Each package's copyright names the MIT licence in the machine-readable
# format, and its changelog, compressed without a timestamp, parses and
# starts with the project's version.
check_documents() {
  local package doc changelog_version
  for package in "${packages[@]}"; do
    doc=$usr/share/doc/$package
    head -1 "$doc/copyright" |
      grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
      fail "$package's copyright is not in the machine-readable format"
    grep -qx 'License: MIT' "$doc/copyright" || fail "$package's copyright names no MIT licence"
    grep -q 'Permission is hereby granted' "$doc/copyright" ||
      fail "$package's copyright lacks the licence text"
    gzip -t "$doc/changelog.Debian.gz" || fail "$package's changelog is not a gzip file"
    [ "$(od -An -tu4 -j4 -N4 "$doc/changelog.Debian.gz" | tr -d ' ')" = 0 ] ||
      fail "$package's changelog is compressed with a timestamp"
    zcat "$doc/changelog.Debian.gz" >"$work/changelog"
    changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version) ||
      fail "$package's changelog does not parse"
    [[ $changelog_version == "$version"-* ]] ||
      fail "$package's changelog is of version $changelog_version, not $version"
  done
}

# The names of the packages that a Depends field lists, one a line, sorted.
depended_on() {
  sed 's/([^)]*)//g; s/,/\n/g' <<<"$1" | tr -d ' ' | sed '/^$/d' | LC_ALL=C sort
}

# The deb file of a package made by cpack.
deb_of() {
  local debs=("$work/package/$1"_*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single $1_*.deb"
  fi
  echo "${debs[0]}"
}

# The package's files are its expected ones, and its fields are filled in,
# with the version of the changelog it holds.
check_package_contents() {
  local package=$1 deb=$2
  dpkg-deb --contents "$deb" >"$work/$package.contents"
  awk '$1 ~ /^-/ { print $6 }' "$work/$package.contents" | sed 's|^\./usr/||' | LC_ALL=C sort \
    >"$work/$package.files"
  diff -u <(expected_files "$package") "$work/$package.files" >&2 ||
    fail "$package does not hold its expected files"

  field() { dpkg-deb --field "$deb" "$1"; }
  [ "$(field Package)" = "$package" ] || fail "$package is named '$(field Package)'"
  [ "$(field Section)" = graphics ] || fail "$package's section is '$(field Section)'"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "$package: wrong architecture"
  [ -n "$(field Maintainer)" ] || fail "$package has no maintainer"
  [ "$(field Description | wc -l)" -gt 1 ] || fail "$package has no long description"
  dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/doc/$package/changelog.Debian.gz" |
    zcat >"$work/$package.changelog"
  local changelog_version
  changelog_version=$(dpkg-parsechangelog -l "$work/$package.changelog" -S Version)
  [ "$(field Version)" = "$changelog_version" ] ||
    fail "$package's version $(field Version) is not its changelog's $changelog_version"
}

# veltrane-tools depends on the C and C++ runtime and libdeflate alone;
# veltrane on veltrane-tools of its own version and on Qt. dpkg-shlibdeps
# found the libraries from the programs' own.
check_dependencies() {
  local tools_deb=$1 desktop_deb=$2 name
  local tools_depends desktop_depends same_tools
  tools_depends=$(dpkg-deb --field "$tools_deb" Depends)
  for name in $(depended_on "$tools_depends"); do
    [[ $name =~ ^(libc6|libgcc-s1|libstdc\+\+6|libdeflate0)$ ]] ||
      fail "veltrane-tools depends on $name: $tools_depends"
  done
  for name in libc6 libstdc++6 libdeflate0; do
    depended_on "$tools_depends" | grep -qxF "$name" ||
      fail "veltrane-tools does not depend on $name: $tools_depends"
  done
  desktop_depends=$(dpkg-deb --field "$desktop_deb" Depends)
  same_tools="veltrane-tools (= $(dpkg-deb --field "$tools_deb" Version))"
  [[ $desktop_depends == *"$same_tools"* ]] ||
    fail "veltrane does not depend on $same_tools: $desktop_depends"
  for name in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    depended_on "$desktop_depends" | grep -qxF "$name" ||
      fail "veltrane does not depend on $name: $desktop_depends"
  done
}

# lintian finds no error and no warning; its informational tags, and those
# that the package overrides with its reasons, are shown.
check_lintian() {
  local package=$1 deb=$2
  lintian --display-info --show-overrides --fail-on none "$deb" >"$work/$package.lintian" 2>&1 ||
    fail "lintian cannot check $package: $(cat "$work/$package.lintian")"
  if grep -qE '^[EW]:' "$work/$package.lintian"; then
    fail "lintian on $package: $(cat "$work/$package.lintian")"
  fi
  tags_of() { awk -v kind="$1" '$1 == kind { print $3 }' "$work/$package.lintian" |
    LC_ALL=C sort -u | paste -sd' '; }
  echo "lintian on $package: no error, no warning; informational: $(tags_of I:);" \
    "overridden: $(tags_of O:)"
}

# The tools package alone, unpacked: the tools run from it and load no GUI
# library, as on a machine without Qt.
check_tools_package_alone() {
  local unpacked=$work/tools-package
  dpkg-deb --extract "$1" "$unpacked"
  "$here/check-tool-libraries.sh" "$unpacked/usr/bin/veltrane-render" \
    "$unpacked/usr/bin/veltrane-eval" || fail "the packaged tools load GUI libraries"
  check_tools_run "$unpacked/usr/bin"
}

check_packages() {
  cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
  local package deb
  for package in "${packages[@]}"; do
    deb=$(deb_of "$package")
    check_package_contents "$package" "$deb"
    check_lintian "$package" "$deb"
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes," \
      "Installed-Size $(dpkg-deb --field "$deb" Installed-Size) KiB"
  done
  check_dependencies "$(deb_of veltrane-tools)" "$(deb_of veltrane)"
  check_tools_package_alone "$(deb_of veltrane-tools)"
}

check_staging_install
check_programs
check_desktop_entry
check_metainfo
check_manual_pages
check_documents
check_packages
echo "staging install and packages: all checks passed"
