#!/usr/bin/env bash
# The page (WebAssembly, build/web): the core and handler tests and the
# page's own tests built with emscripten and run under node, so that its
# digits are held against the same tables as every other build; then the
# page itself in chromium through Playwright, its runs and saves held byte
# for byte against the native handlers on the fakes (page_reference, from
# the native build).
#
#   scripts/test-web.sh [NATIVE_BUILD]     default build/dev
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/dev}
echo "== web"
# emscripten's linker runs node scripts that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
[ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" >/dev/null
cmake --build "$native" --target page_reference
emcmake cmake -S . -B build/web -DQUENZAR_GTEST_SOURCE=/usr/src/googletest \
  -DQUENZAR_PAGE_REFERENCE="$PWD/$native/tests/web/page_reference" >/dev/null
cmake --build build/web -j2
ctest --test-dir build/web --output-on-failure
