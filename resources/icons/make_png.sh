#!/usr/bin/env bash
# Makes rezonans.png from rezonans.svg: 32 x 32, opaque, 256 colours (a paletted PNG), with no
# time stamps, so that making it again gives the same file.
set -euo pipefail
cd "$(dirname "$0")"
convert -background black rezonans.svg -alpha remove -alpha off -colors 256 -strip -define png:exclude-chunks=date,time PNG8:rezonans.png
