#!/usr/bin/env bash
# Makes emblem.png from emblem.svg: 147 x 142, 256 colours (a paletted PNG), laid on the
# page colour (240, 240, 240) so that the badge's round edge blends with the page; with no time
# stamps, so that making it again gives the same file.
set -euo pipefail
cd "$(dirname "$0")"
convert -background '#f0f0f0' emblem.svg -alpha remove -alpha off -colors 256 -strip -define png:exclude-chunks=date,time PNG8:emblem.png
