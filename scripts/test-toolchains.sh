#!/usr/bin/env bash
# The core and handler tests, built and run three more ways besides the
# native build: clang with libc++, 64-bit ARM under qemu-user, and Windows
# (MinGW-w64) under wine. Each must give the same bits as the native build;
# the tests hold them against the same tables.
#
#   scripts/test-toolchains.sh              all three
#   scripts/test-toolchains.sh windows      only the named ones
#                                           (clang-libcxx, aarch64, windows)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# No window and no benchmarks: the toolkit and Google Benchmark are only
# installed for the native build. GoogleTest comes from its sources. The
# firmware code is the same text from every build; the native build runs it
# in the 8051 simulator.
common=(-DQUENZAR_GUI=OFF -DQUENZAR_BENCH=OFF -DQUENZAR_SIMULATOR_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DQUENZAR_GTEST_SOURCE=/usr/src/googletest)

build_and_test() {
  local name=$1
  shift
  echo "== $name"
  # Chained: set -e does not hold inside the calls below that test a status.
  cmake -S . -B "build/$name" "${common[@]}" "$@" >/dev/null &&
    cmake --build "build/$name" -j2 &&
    ctest --test-dir "build/$name" -j2 --output-on-failure
}

clang_libcxx() {
  build_and_test clang-libcxx -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++
}

aarch64() {
  build_and_test aarch64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake"
}

windows() {
  # The tests' display fixture (tests/win32/display.sh) creates the
  # prefixes inside the build folder (a Chinese desktop, the same at 144
  # dots per inch, an English one) and runs every test on its display;
  # what is left running in them is ended here. The Linux window's
  # rectangles come from the native build QUENZAR_NATIVE_BUILD (build/dev
  # by default).
  local status=0
  build_and_test windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" || status=$?
  for prefix in "$root"/build/windows/wine-prefix*; do
    [ -d "$prefix" ] && { WINEPREFIX=$prefix wineserver --kill || true; }
  done
  return $status
}

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(clang-libcxx aarch64 windows)
# Every toolchain runs even when an earlier one fails; the failures are
# listed at the end.
failed=()
for t in "${targets[@]}"; do
  case $t in
    clang-libcxx) (clang_libcxx) || failed+=("$t") ;;
    aarch64) (aarch64) || failed+=("$t") ;;
    windows) (windows) || failed+=("$t") ;;
    *) echo "unknown toolchain: $t" >&2; exit 2 ;;
  esac
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "test-toolchains: failed: ${failed[*]}" >&2
  exit 1
fi
