#!/usr/bin/env bash
# Runs atspi_walk.py against PROGRAM as a screen reader would reach it: on a virtual X server of
# its own, in a D-Bus session of its own, where the AT-SPI bus and its registry start on demand.
#   run_atspi_walk.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
# The server picks a free display and writes its number when it is ready to take clients.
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
# The bus launcher and the registry are started by D-Bus with this session's environment.
export NO_AT_BRIDGE=0 GTK_MODULES=
timeout 150 dbus-run-session -- /usr/bin/python3 "$here/atspi_walk.py" "$program" 2>&1 |
  grep -v -e "Failed to set fd limit" -e "Activating service name=" -e "Successfully activated" \
    -e "SpiRegistry daemon is running"
exit "${PIPESTATUS[0]}"
