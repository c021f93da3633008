#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks that it holds
# what a desktop expects: programs, desktop entry, metainfo, icons, help
# pages and manual pages, all valid.
set -euo pipefail
build="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null

id=io.github.vantrel.Vantrel
share="$root/usr/share"
missing=0
expect() {
  if [ ! -s "$1" ]; then
    echo "missing from the installed tree: ${1#"$root"}"
    missing=1
  fi
}
expect "$root/usr/bin/vantrel"
expect "$root/usr/bin/vantrel-cli"
expect "$share/applications/$id.desktop"
expect "$share/metainfo/$id.metainfo.xml"
expect "$share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
  expect "$png"
  # The PNG's own size must be the size of its folder.
  if [ -s "$png" ] && ! file "$png" | grep -q "PNG image data, $size x $size,"; then
    echo "wrong size: $(file "$png")"
    missing=1
  fi
done
for page in index.html about.html style.css; do
  expect "$share/vantrel/help/$page"
done
for page in vantrel vantrel-cli; do
  man="$share/man/man1/$page.1.gz"
  expect "$man"
  # groff's warnings (unknown requests, bad escapes) make the page unusable.
  if [ -s "$man" ]; then
    warnings=$(zcat "$man" | groff -k -man -Tutf8 -ww -z 2>&1 || true)
    if [ -n "$warnings" ]; then
      echo "$page.1: $warnings"
      missing=1
    fi
  fi
done
[ "$missing" -eq 0 ]

# The desktop entry names the installed icon and program, and the files pass
# the freedesktop validators (hints allowed, warnings and errors not).
grep -qx "Icon=$id" "$share/applications/$id.desktop"
grep -q '^Exec=vantrel ' "$share/applications/$id.desktop"
desktop-file-validate --no-hints "$share/applications/$id.desktop"
appstreamcli validate --no-net --strict "$share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net "$root/usr"

# The installed viewer runs from its new place and finds nothing of the build
# tree: its help is answered without a display.
"$root/usr/bin/vantrel" --version | grep -q '^vantrel '
echo "installed tree complete"
