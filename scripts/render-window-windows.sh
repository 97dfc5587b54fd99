#!/usr/bin/env bash
# Renders the Windows window, as a Chinese desktop shows it under wine on a
# virtual display, into docs/window-windows.png; with --tools the tool
# window into docs/tool-window-windows.png.
# Usage: scripts/render-window-windows.sh [--tools] [BUILD_DIR]   (default:
# build/windows, configured as `make windows` configures it where it is not yet)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
shot=window-windows
snapshot_args=()
if [ "${1:-}" = --tools ]; then
  shot=tool-window-windows
  snapshot_args=(--tools)
  shift
fi
build="${1:-build/windows}"
if [ -f "$build/CMakeCache.txt" ]; then
  cmake "$build" >/dev/null  # takes in a target added since it was made
else
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DQUENZAR_GUI=OFF -DQUENZAR_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUENZAR_GTEST_SOURCE=/usr/src/googletest >/dev/null
fi
cmake --build "$build" -j2 --target quenzar_snapshot >/dev/null
state="$build/snapshot-display"
prefix="$root/$build/wine-prefix"
bash tests/win32/display.sh start "$state" "$prefix"
stop() {
  WINEPREFIX="$prefix" wineserver --kill 2>/dev/null || true
  bash tests/win32/display.sh stop "$state"
}
trap stop EXIT
mkdir -p docs
bitmap="$root/$build/$shot.bmp"
bash tests/win32/display.sh run "$state" "$prefix" "$build/src/win32/quenzar_snapshot.exe" \
  "${snapshot_args[@]}" "Z:$bitmap"
# Without the time chunks, so an unchanged window gives an unchanged file.
convert "$bitmap" -strip "docs/$shot.png"
echo "wrote docs/$shot.png"
