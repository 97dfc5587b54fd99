#!/usr/bin/env bash
# The runs through the Windows window under wine, against their floors:
#
#   tests/win32/bench.sh [BUILD]    BUILD is a configured Windows build
#                                   folder, build/windows by default
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/windows}
here=tests/win32
cmake --build "$build" -j2 --target win32_bench win32_large_bench
state="$build/tests/win32/bench-display"
bash "$here/display.sh" start "$state" "$PWD/$build/wine-prefix"
trap 'bash "$here/display.sh" stop "$state"' EXIT
bash "$here/display.sh" run "$state" "$PWD/$build/wine-prefix" "$build/tests/win32/win32_bench.exe"
bash "$here/display.sh" run "$state" "$PWD/$build/wine-prefix" "$build/tests/win32/win32_large_bench.exe"
