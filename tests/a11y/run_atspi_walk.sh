#!/usr/bin/env bash
# Runs atspi_walk.py against PROGRAM as a screen reader would reach it: on a virtual X server of
# its own, in a D-Bus session of its own, where the AT-SPI bus and its registry start on demand.
#   run_atspi_walk.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
. "$here/virtual_display.sh"
timeout 150 dbus-run-session -- /usr/bin/python3 "$here/atspi_walk.py" "$program" 2>&1 |
  grep -v -e "Failed to set fd limit" -e "Activating service name=" -e "Successfully activated" \
    -e "SpiRegistry daemon is running"
exit "${PIPESTATUS[0]}"
