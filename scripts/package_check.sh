#!/usr/bin/env bash
# The package's round trip, as root, with no display: makes the package, validates its desktop
# entry, metadata and the package itself, installs it with apt-get, starts the installed program
# offscreen and checks that its window comes up with its title and pages, then purges the
# package and checks that none of its files is left.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
if [ "$(id -u)" -ne 0 ]; then
  echo "package_check.sh installs the package and needs root." >&2
  exit 1
fi

deb=$(bash scripts/package.sh | tail -n 1)
id=$(sed -n 's/^set(REZONANS_APP_ID \([a-z.]*\))$/\1/p' CMakeLists.txt)

echo "== desktop entry, metadata, package"
desktop-file-validate "build/packaging/$id.desktop"
appstreamcli validate --no-net --pedantic "build/packaging/$id.metainfo.xml"
# Errors fail; warnings and notes are shown (README, Installing, says which stay and why).
lintian --fail-on error --display-info "$deb"

echo "== install $deb"
export DEBIAN_FRONTEND=noninteractive
if dpkg-query -W -f='${Status}' rezonans 2>/dev/null | grep -q "install ok installed"; then
  apt-get remove --purge -y -qq rezonans >/dev/null
fi
apt-get install -y -qq "./$deb" >/dev/null
mapfile -t files < <(dpkg -L rezonans)
for f in /usr/bin/rezonans "/usr/share/applications/$id.desktop" \
  "/usr/share/metainfo/$id.metainfo.xml" "/usr/share/mime/packages/$id.xml" "/usr/share/icons/hicolor/scalable/apps/$id.svg" \
  /usr/share/doc/rezonans/copyright /usr/share/man/man1/rezonans.1.gz; do
  test -f "$f" || { echo "not installed: $f" >&2; exit 1; }
done
for size in 16 22 24 32 48 64 128 256; do
  png=/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  file -b "$png" | grep -q "PNG image data, $size x $size" || {
    echo "not a $size px icon: $png" >&2
    exit 1
  }
done

# The journal's file type is known to the machine once shared-mime-info's trigger has run.
mime=/usr/share/mime/application/x-rezonans-journal.xml
test -f "$mime" || { echo "the journal's file type is not registered: $mime" >&2; exit 1; }

echo "== start the installed program"
# From the root folder with the platform alone in the environment, so that nothing of the
# build or the source tree can be found from where it runs.
shown=$(cd / && env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen REZONANS_PRINT_WINDOW=1 \
  timeout 60 /usr/bin/rezonans)
if [ "$shown" != "$(cat packaging/expected_window.txt)" ]; then
  printf 'The installed program showed:\n%s\nexpected:\n%s\n' "$shown" \
    "$(cat packaging/expected_window.txt)" >&2
  exit 1
fi
printf '%s\n' "$shown"

echo "== purge"
apt-get remove --purge -y -qq rezonans >/dev/null
if dpkg-query -W -f='${Status}' rezonans 2>/dev/null | grep -q "installed"; then
  echo "rezonans is still known to dpkg" >&2
  exit 1
fi
left=0
for f in "${files[@]}"; do
  # Folders such as /usr/share/icons/hicolor/16x16/apps belong to others too.
  if [ -e "$f" ] && [ ! -d "$f" ]; then
    echo "left behind: $f" >&2
    left=1
  fi
done
[ ! -e /usr/share/doc/rezonans ] || { echo "left behind: /usr/share/doc/rezonans" >&2; left=1; }
[ "$left" = 0 ]
echo "Package round trip passed in $((SECONDS - start)) s."
