#!/usr/bin/env bash
# The virtual display and the wine prefixes that the Windows window tests
# run on, as a CTest fixture:
#
#   display.sh start STATE PREFIX   a fresh Xvfb on a free display number,
#                                   and a Chinese desktop in PREFIX
#   display.sh prefix STATE PREFIX LANGUAGE DPI
#                                   a desktop in PREFIX: LANGUAGE zh (a
#                                   Chinese Windows) or en (an English one),
#                                   at DPI dots per inch (96, 144...)
#   display.sh stop STATE           ends that Xvfb
#   display.sh run STATE PREFIX PROGRAM ARGS...
#                                   runs a Windows program under wine there,
#                                   in the prefix's language
#   display.sh open PREFIX PROGRAM ARGS...
#                                   runs it on the caller's own DISPLAY, in
#                                   a Chinese desktop made in PREFIX if need be
#
# STATE is a folder for the display's number and process id. PREFIX wins
# over a WINEPREFIX of the environment, so each test runs on the desktop it
# names. A prefix is made once
# and made again only when what it should be changes (the line in its file
# quenzar-desktop).
set -euo pipefail
action=$1
state=${2:-}

# What a prefix of this script holds; a new value makes older prefixes anew.
desktop_version=2

# The Unix locale that wine takes the desktop's language, code pages and
# default fonts from.
locale_of() {
  case $1 in
    zh) echo zh_CN.UTF-8 ;;
    en) echo C.UTF-8 ;;
    *) echo "display.sh: unknown language $1" >&2; exit 2 ;;
  esac
}

wine_environment() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  # No prompts to install the browser and .NET stand-ins.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  [ -n "$state" ] && export DISPLAY=":$(cat "$state/display")"
  local language=zh
  [ -f "$WINEPREFIX/quenzar-desktop" ] && read -r language _ <"$WINEPREFIX/quenzar-desktop"
  export LANG LC_ALL
  LANG=$(locale_of "$language")
  LC_ALL=$LANG
}

# A Chinese desktop draws its dialogs and the layout's 宋体 in SimSun, whose
# line is exactly one em. Wine has no SimSun: these names are drawn in
# AR PL UMing, a Ming (Song) face with a line of 1.05 em (21 pixels at a
# 20-pixel em, 13 at 12) that is drawn from its outlines at every size.
# An English Windows ships SimSun too, so both desktops get the same
# replacements; only the default GUI font differs (Tahoma there).
song_faces=("宋体" "SimSun" "新宋体" "NSimSun")
song_replacement="AR PL UMing CN"

make_prefix() {
  local prefix=$1 language=$2 dpi=$3
  local wanted="$language $dpi $desktop_version"
  if [ -f "$prefix/quenzar-desktop" ] && [ "$(cat "$prefix/quenzar-desktop")" = "$wanted" ]; then
    return 0
  fi
  # Only a prefix of these tests is ever removed, never a user's own.
  if [ -e "$prefix" ] && [ -n "$(ls -A "$prefix")" ] && [ ! -f "$prefix/quenzar-desktop" ] &&
     [ ! -f "$prefix/quenzar-desktop.pending" ] && [ ! -f "$prefix/quenzar-unmanaged" ]; then
    echo "display.sh: $prefix is no prefix of these tests; not touching it" >&2
    exit 1
  fi
  (
    export WINEPREFIX=$prefix
    # Whatever the prefix was, it is made anew: the locale a prefix was
    # first booted in stays in its registry.
    wineserver --kill 2>/dev/null || true
    rm -rf "$prefix"
    mkdir -p "$prefix"
    echo "$language $dpi $desktop_version" >"$prefix/quenzar-desktop.pending"
    export LANG LC_ALL
    LANG=$(locale_of "$language")
    LC_ALL=$LANG
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    # With no window manager on the display, wine's managed windows wait
    # seconds for a manager's answer each time one is hidden or destroyed;
    # wine places and focuses its windows itself instead.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    for face in "${song_faces[@]}"; do
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "$song_replacement" /f >/dev/null 2>&1
    done
    # The display's density, as the desktop's scaling setting gives it.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver --wait
    mv "$prefix/quenzar-desktop.pending" "$prefix/quenzar-desktop"
  )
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
    make_prefix "$WINEPREFIX" zh 96
    ;;
  prefix)
    export DISPLAY=":$(cat "$state/display")"
    make_prefix "$3" "$4" "$5"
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
  open)
    prefix=$2
    state=""
    make_prefix "$prefix" zh 96
    wine_environment "$prefix"
    shift 2
    exec wine "$@"
    ;;
  *)
    echo "display.sh: unknown action $action" >&2
    exit 2
    ;;
esac
