#!/usr/bin/env bash
# Checks the shared-mime-info file of panel files: well-formed XML in the
# database's namespace, the type that the desktop entry declares, and the
# glob of the extension the program writes.
#
#   check-mime-type.sh MIME_XML DESKTOP_ENTRY
set -euo pipefail
xml=$1
desktop=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v xmllint >/dev/null || fail "xmllint is missing (scripts/install-deps.sh installs it)"
xmllint --noout "$xml" || fail "$xml is not well-formed XML"

# The value of an XPath expression in the database's namespace.
query() {
  xmllint --xpath "$1" - <<<"$(sed 's/xmlns="[^"]*"//' "$xml")" 2>/dev/null || true
}

namespace=$(sed -n 's/.*<mime-info xmlns="\([^"]*\)".*/\1/p' "$xml")
[ "$namespace" = "http://www.freedesktop.org/standards/shared-mime-info" ] ||
  fail "the root is not a mime-info element of the shared-mime-info namespace"
types=$(query 'count(/mime-info/mime-type)')
[ "$types" = 1 ] || fail "expected one mime-type, found $types"
type=$(query 'string(/mime-info/mime-type/@type)')
[ "$type" = application/x-veltrane-panel ] || fail "unexpected type \"$type\""
glob=$(query 'string(/mime-info/mime-type/glob/@pattern)')
[ "$glob" = '*.veltrane' ] || fail "the glob is \"$glob\", not *.veltrane"
comment=$(query 'string(/mime-info/mime-type/comment)')
[ -n "$comment" ] || fail "the type has no comment"
grep -qx "MimeType=$type;" "$desktop" || fail "$desktop does not declare MimeType=$type;"
grep -q '^Exec=veltrane %f$' "$desktop" || fail "$desktop does not pass the file to open (%f)"
echo "the panel file type is declared and valid"
