#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a window manager, as on a
# real Linux desktop: Xvfb on the first free display number, openbox on it,
# the toolkit on the xcb platform. Both are stopped when the command ends;
# its exit code is the script's.
# Usage: scripts/with-display.sh COMMAND [ARGS...]
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT

# Xvfb picks a free display number and writes it to the descriptor.
exec {numbers}<> <(:)
Xvfb -displayfd "$numbers" -screen 0 1280x1024x24 -nolisten tcp -noreset \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$numbers" display || { cat "$work/xvfb.log" >&2; echo "with-display: Xvfb did not start" >&2; exit 1; }
exec {numbers}<&-
export DISPLAY=":$display"

# openbox keeps its caches under HOME; give it its own so that no test's
# HOME sees them.
HOME="$work" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager announces itself on the root window once it manages.
for _ in $(seq 200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
  if ! kill -0 "$wm_pid" 2>/dev/null; then cat "$work/openbox.log" >&2; echo "with-display: openbox ended" >&2; exit 1; fi
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
set +e
"$@"
status=$?
set -e
exit $status
