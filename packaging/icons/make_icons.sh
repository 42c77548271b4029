#!/usr/bin/env bash
# Makes the menu icons of the hicolor theme, hicolor/NxN/apps/rezonans.png, from the program's
# scalable icon (resources/icons/rezonans.svg), and the 16 px one from rezonans-16.svg, drawn
# for that size. rsvg-convert (Debian librsvg2-bin) renders them; it writes no time stamps, so
# making them again gives the same files. The installed names carry the program's id.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  source=../../resources/icons/rezonans.svg
  [ "$size" = 16 ] && source=rezonans-16.svg
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$source" -o "hicolor/${size}x${size}/apps/rezonans.png"
done
