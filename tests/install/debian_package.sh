#!/usr/bin/env bash
# Builds the Debian package into a temporary folder, unpacks it into a
# temporary root and runs both programs from there.
set -euo pipefail
build="$1"
sample="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
debs=("$work"/out/vantrel_*.deb)
[ -f "${debs[0]}" ] || { echo "no package written"; ls -R "$work/out"; exit 1; }
deb="${debs[0]}"

# The dependencies dpkg-shlibdeps found, and the plugins named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 \
  qt6-image-formats-plugins libc6 libstdc++6; do
  grep -q "\b$package\b" <<<"$depends" || { echo "Depends lacks $package"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = vantrel ]

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/vantrel usr/bin/vantrel-cli \
  usr/share/applications/io.github.vantrel.Vantrel.desktop \
  usr/share/metainfo/io.github.vantrel.Vantrel.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/io.github.vantrel.Vantrel.png \
  usr/share/man/man1/vantrel-cli.1.gz usr/share/vantrel/help/index.html; do
  [ -s "$root/$file" ] || { echo "the package lacks $file"; exit 1; }
done

# Our libraries are linked in: the programs run from the unpacked root alone.
"$root/usr/bin/vantrel-cli" --version | grep -q '^vantrel-cli '
"$root/usr/bin/vantrel" --help | grep -q -- '--no-splash'
"$root/usr/bin/vantrel-cli" read "$sample" -o "$work/read.png" --mode 1 --level 2
[ -s "$work/read.png" ]
echo "package $(basename "$deb") installs and runs"
