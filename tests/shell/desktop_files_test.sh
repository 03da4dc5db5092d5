#!/usr/bin/env bash
# Checks of the files that make Velmar at home on the desktop, each with the tool the desktop itself uses.
# Exit 77 (skipped) when that tool is not installed.
#   desktop_files_test.sh desktop-entry FILE.desktop        desktop-file-validate: no error, warning or hint
#   desktop_files_test.sh metainfo FILE.metainfo.xml        appstreamcli validate --no-net passes
#   desktop_files_test.sh file-type MIME.xml FILE.desktop   each road file is its type, which the entry opens
#   desktop_files_test.sh manual-pages PAGE...              man shows each page without a troff warning
set -uo pipefail

need() {
  command -v "$1" >/dev/null 2>&1 || { echo "SKIPPED: $1 is not installed"; exit 77; }
}
fail() {
  echo "FAIL: $*"
  exit 1
}

case $1 in
  desktop-entry)
    need desktop-file-validate
    said=$(desktop-file-validate "$2" 2>&1) || fail "desktop-file-validate: $said"
    [[ -z $said ]] || fail "desktop-file-validate: $said"
    ;;
  metainfo)
    need appstreamcli
    said=$(appstreamcli validate --no-net --pedantic "$2" 2>&1) || fail "appstreamcli: $said"
    ;;
  file-type)
    need update-mime-database
    need update-desktop-database
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    mkdir -p "$data/mime/packages" "$data/applications"
    cp "$2" "$data/mime/packages/velmar.xml"
    cp "$3" "$data/applications/velmar.desktop"
    update-mime-database "$data/mime" >/dev/null || fail "update-mime-database refused $2"
    update-desktop-database "$data/applications" >/dev/null || fail "update-desktop-database refused $3"
    # Each road file that Open reads is its type, and the entry opens each (CSV is the database's own text/csv).
    for pair in aaa:application/x-velmar-mileage osm:application/x-osm+xml osm.pbf:application/x-osm-pbf \
      osm.bz2:application/x-bzip2-compressed-osm graphml:application/x-graphml+xml gr:application/x-dimacs-graph \
      csv:text/csv; do
      extension=${pair%%:*}
      type=${pair#*:}
      if [[ $type != text/csv ]]; then
        grep -qxF "50:$type:*.$extension" "$data/mime/globs2" ||
          fail "*.$extension is not $type: $(cat "$data/mime/globs2")"
      fi
      grep -qxF "$type=velmar.desktop;" "$data/applications/mimeinfo.cache" ||
        fail "the desktop entry does not open $type: $(cat "$data/applications/mimeinfo.cache")"
    done
    grep -qx 'Exec=velmar %f' "$3" || fail "the desktop entry does not hand the file to velmar"
    ;;
  manual-pages)
    need man
    shift
    for page in "$@"; do
      [[ -s $page ]] || fail "$page is missing or empty"
      shown=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l $page failed: $shown"
      [[ -z $shown ]] || fail "man -l $page: $shown"
      name=$(basename "$page" .1)
      MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "man -l $page shows no NAME section"
      MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^ *$name - " || fail "$page does not name $name"
    done
    ;;
  *)
    fail "unknown check $1"
    ;;
esac
echo "passed: $1"
