# Sourced by the screen-reader tests: a virtual X server of the test's own (no reset, so the
# server outlives the program's last window), taken down with the test. Sets `work` (a folder
# removed at the end) and DISPLAY; the server picks a free display and writes its number when it
# is ready to take clients.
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
# The bus launcher and the registry are started by D-Bus with this session's environment.
export NO_AT_BRIDGE=0 GTK_MODULES=
