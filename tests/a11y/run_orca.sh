#!/usr/bin/env bash
# Runs orca_exercise.py against PROGRAM heard through Orca: on a virtual X server of its own
# (no reset, so the server outlives the program's last window), in a D-Bus session of its own,
# where the AT-SPI bus and its registry start on demand.
#   run_orca.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
for tool in orca speech-dispatcher espeak-ng xdotool Xvfb dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (scripts/setup.sh installs it): the Orca exercise is skipped."
    exit 77
  fi
done
. "$here/virtual_display.sh"
timeout 280 dbus-run-session -- /usr/bin/python3 "$here/orca_exercise.py" "$program" 2>&1 |
  grep -v -e "Failed to set fd limit" -e "Activating service name=" -e "Successfully activated" \
    -e "SpiRegistry daemon is running" -e "X connection to"
exit "${PIPESTATUS[0]}"
