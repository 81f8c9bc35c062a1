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

# Local clients only, on the server's own socket. -noreset: by default the
# server resets whenever its last client leaves, and closes every connection
# still being set up; each xprop below is such a last client until the
# window manager is in, and a busy machine lets openbox's connection fall
# into that moment ("Failed to open the display"), after which the tests ran
# without a window manager. Without GLX: nothing here draws with OpenGL, and
# the server would otherwise load the software renderer with its compiler
# library at every start, some 50 MB a server, which on a loaded machine
# held the start (and the test) for minutes.
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp -extension GLX \
  3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
until [ -s "$dir/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "run-gui-test: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=:$(cat "$dir/display")
export DISPLAY
unset XAUTHORITY

# The window manager is in once it has announced itself on the root window.
# The waits here are for a state or for the process to end, never for a
# number of tries: on a loaded machine one xprop alone may take a second.
# An openbox that ended without announcing itself is started once more; the
# tests never run without one, they would fail for reasons not theirs.
start_wm() {
  openbox >"$dir/openbox.log" 2>&1 &
  wm=$!
}
start_wm
starts=1
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  if ! kill -0 "$wm" 2>/dev/null; then
    wait "$wm" 2>/dev/null
    if [ $starts -ge 2 ]; then
      echo "run-gui-test: openbox did not start" >&2
      cat "$dir/openbox.log" >&2
      wm=
      exit 1
    fi
    starts=$((starts + 1))
    start_wm
  fi
  sleep 0.05
done
"$@"
rc=$?
exit $rc
