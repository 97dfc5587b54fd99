#!/usr/bin/env bash
# The virtual display and the wine prefix that the Windows window tests run
# on, as a CTest fixture:
#
#   display.sh start STATE PREFIX   a fresh Xvfb on a free display number;
#                                   the prefix is created the first time
#   display.sh stop STATE           ends that Xvfb
#   display.sh run STATE PREFIX PROGRAM ARGS...
#                                   runs a Windows program under wine there
#
# STATE is a folder for the display's number and process id. A WINEPREFIX
# already set in the environment wins over PREFIX.
set -euo pipefail
action=$1
state=$2

wine_environment() {
  export WINEPREFIX="${WINEPREFIX:-$1}"
  export WINEDEBUG=-all
  # No prompts to install the browser and .NET stand-ins.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export DISPLAY=":$(cat "$state/display")"
}

case $action in
  start)
    mkdir -p "$state"
    if [ -f "$state/pid" ] && kill -0 "$(cat "$state/pid")" 2>/dev/null; then
      kill "$(cat "$state/pid")"
    fi
    fifo="$state/display.fifo"
    rm -f "$fifo"
    mkfifo "$fifo"
    # Xvfb names the display it took on descriptor 3 once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
    echo $! >"$state/pid"
    read -r number <"$fifo"
    rm -f "$fifo"
    echo "$number" >"$state/display"
    wine_environment "$3"
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot --init >/dev/null 2>&1
      wineserver --wait
    fi
    # With no window manager on the display, wine's managed windows wait
    # seconds for a manager's answer each time one is hidden or destroyed;
    # wine places and focuses its windows itself instead.
    if [ ! -f "$WINEPREFIX/quenzar-unmanaged" ]; then
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
      wineserver --wait
      touch "$WINEPREFIX/quenzar-unmanaged"
    fi
    ;;
  stop)
    if [ -f "$state/pid" ]; then
      kill "$(cat "$state/pid")" 2>/dev/null || true
      rm -f "$state/pid" "$state/display"
    fi
    ;;
  run)
    wine_environment "$3"
    shift 3
    exec wine "$@"
    ;;
  *)
    echo "display.sh: unknown action $action" >&2
    exit 2
    ;;
esac
