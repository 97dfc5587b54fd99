#!/usr/bin/env bash
# Writes the rectangles of the Linux window's controls into OUTPUT, from
# the native build (QUENZAR_NATIVE_BUILD, build/dev by default; configured
# and built here where it is not yet), for the Windows window's tests to
# compare with.
# Usage: scripts/window-rectangles.sh OUTPUT
set -euo pipefail
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
build=${QUENZAR_NATIVE_BUILD:-build/dev}
if [ -f "$build/CMakeCache.txt" ]; then
  cmake "$build" >/dev/null  # takes in a target added since it was made
else
  cmake --preset "$(basename "$build")" >/dev/null
fi
cmake --build "$build" -j2 --target window_rectangles >/dev/null
# The offscreen platform, as the window tests draw it; a sanitizer build
# keeps the toolkit's lifelong allocations to itself.
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/tests/gui/window_rectangles" "$out"
