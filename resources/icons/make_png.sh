#!/usr/bin/env bash
# Makes rezonans.png from rezonans.svg: 32 x 32, opaque, 256 colours (a paletted PNG).
set -euo pipefail
cd "$(dirname "$0")"
convert -background black rezonans.svg -alpha remove -alpha off -colors 256 PNG8:rezonans.png
