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
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export NO_AT_BRIDGE=0 GTK_MODULES=
timeout 280 dbus-run-session -- /usr/bin/python3 "$here/orca_exercise.py" "$program" 2>&1 |
  grep -v -e "Failed to set fd limit" -e "Activating service name=" -e "Successfully activated" \
    -e "SpiRegistry daemon is running" -e "X connection to"
exit "${PIPESTATUS[0]}"
