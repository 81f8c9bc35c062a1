#!/bin/sh
# Runs one GUI test binary on its own Xvfb screen with openbox as window
# manager (maximize, restore and iconize need one).
# Xvfb picks a free display itself (-displayfd) and names it once it accepts
# clients: choosing one by looking for lock files, as xvfb-run -a does, let
# two tests started at the same moment land on one screen.
dir=$(mktemp -d "${TMPDIR:-/tmp}/trevanto-x.XXXXXX") || exit 1
xvfb=
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Local clients only, on the server's own socket. Without GLX: nothing here
# draws with OpenGL, and the server would otherwise load the software
# renderer with its compiler library at every start, some 50 MB a server,
# which on a loaded machine held the start (and the test) for minutes.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -extension GLX \
  3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
tries=0
until [ -s "$dir/display" ]; do
  tries=$((tries + 1))
  if ! kill -0 "$xvfb" 2>/dev/null || [ $tries -gt 600 ]; then
    echo "run-gui-test: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=:$(cat "$dir/display")
export DISPLAY
unset XAUTHORITY

openbox >/dev/null 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  [ $tries -gt 600 ] && break
  sleep 0.05
done
"$@"
rc=$?
exit $rc
