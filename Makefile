# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# Each first installs whatever is missing, then configures and builds with
# the CMake preset PRESET (dev, release or asan; see CMakePresets.json).
PRESET ?= dev
BUILD := build/$(PRESET)

.PHONY: deps configure build run test bench sanitize window-shot page-shot package windows run-windows web clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@./$(BUILD)/src/quenzar

# Window tests run on the offscreen platform unless a test sets its own.
test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET)
	@QUENZAR_NATIVE_BUILD=$(BUILD) bash scripts/test-toolchains.sh
	@bash scripts/test-web.sh $(BUILD)

# Core throughput (each arithmetic side by side), quenzar-cli's four output
# formats of 10 million lines, then the runs through the
# real window: offscreen, on a virtual display with a window manager, the
# Windows window under wine, and the page in chromium; on the display, under
# wine and in chromium also the largest run (2,560,256 lines) with what the
# user waits for afterwards.
bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@$(MAKE) --no-print-directory windows
	@./build/release/bench/core_bench
	@bash bench/cli_formats.sh build/release/src/quenzar-cli
	@QT_QPA_PLATFORM=offscreen ./build/release/bench/run_bench
	@bash scripts/with-display.sh ./build/release/bench/run_bench
	@bash scripts/with-display.sh ./build/release/bench/large_run_bench
	@bash tests/win32/bench.sh
	@$(MAKE) --no-print-directory web
	@cmake --build build/release --target page_reference >/dev/null
	@node tests/web/bench.mjs build/web/quenzar.html build/release/tests/web/page_reference
	@node tests/web/large_run_bench.mjs build/web/quenzar.html build/release/tests/web/page_reference

# The window drawn on a virtual display, for the README: docs/window.png,
# and the Windows window on a Chinese desktop under wine:
# docs/window-windows.png.
window-shot: build
	@bash scripts/render-window.sh $(BUILD)
	@bash scripts/render-window-windows.sh
	@bash scripts/render-window-windows.sh --tools

# The page: one self-contained build/web/quenzar.html (the WebAssembly
# inside) to open in any browser, from disk or from any static server.
web: deps
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web \
	  -DQUENZAR_GTEST_SOURCE=/usr/src/googletest >/dev/null
	@cmake --build build/web -j2 --target quenzar_page
	@echo "build/web/quenzar.html"

# The page drawn by chromium, for the README: docs/window-web.png, and the
# page with the tool window's panel: docs/tool-window-web.png.
page-shot: web
	@node tests/web/render-page.mjs build/web/quenzar.html docs/window-web.png
	@node tests/web/render-page.mjs build/web/quenzar.html docs/tool-window-web.png --panel

# The Debian package, from the release build: build/release/quenzar_*.deb.
package:
	@$(MAKE) --no-print-directory build PRESET=release
	@cd build/release && cpack -G DEB

# The Windows programs, cross-built with MinGW-w64, each one static
# executable in the folder the Windows tests use: build/windows/src/quenzar.exe
# and the console program quenzar-cli.exe.
windows: deps
	@cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
	  -DQUENZAR_GUI=OFF -DQUENZAR_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUENZAR_GTEST_SOURCE=/usr/src/googletest >/dev/null
	@cmake --build build/windows -j2 --target quenzar quenzar-cli
	@echo "build/windows/src/quenzar.exe build/windows/src/quenzar-cli.exe"

# The Windows program under wine on this display, on the Chinese desktop the
# Windows tests use (made in build/windows/wine-prefix the first time).
run-windows: windows
	@bash tests/win32/display.sh open build/windows/wine-prefix build/windows/src/quenzar.exe

# The native tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (the other toolchains build no sanitizer runtime of their own).
sanitize:
	@$(MAKE) --no-print-directory build PRESET=asan
	@QT_QPA_PLATFORM=offscreen ctest --preset asan

clean:
	rm -rf build
