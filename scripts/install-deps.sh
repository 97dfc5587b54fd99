#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, the
# zh_CN.UTF-8 locale, and the browser tests' pinned npm package.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # the build and the unit tests
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # quenzar-cli: its argument and JSON libraries (header-only), and the
  # locale sources its tests make a GBK locale from
  libcli11-dev nlohmann-json3-dev locales
  # the Linux window, its Chinese toolkit texts and fonts
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6
  qt6-translations-l10n fonts-noto-cjk
  # the real-display tests: a virtual X display with a window manager
  xvfb xauth openbox imagemagick xdotool
  # the same digits elsewhere: clang with libc++, ARM under qemu-user
  clang libc++-dev libc++abi-dev
  qemu-user g++-aarch64-linux-gnu libc6-dev-arm64-cross
  # the ARM C library itself, for its GBK converter module (the tests'
  # expected texts go through iconv)
  libc6:arm64
  # the Windows program, cross-built and tested under wine (rsvg-convert
  # draws its icon) on a Chinese desktop: its locale, and the Ming face
  # that stands in for SimSun there
  mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 librsvg2-bin
  fonts-arphic-uming
  # the generated firmware code: compiled with SDCC and run in its 8051
  # simulator (s51)
  sdcc sdcc-ucsim
  # checking the installed desktop entry and metainfo; the package
  desktop-file-utils appstream dpkg-dev file
  # the page: emscripten (its system libraries come built in the package),
  # python for the page's GBK table, node for the tests under node and
  # Playwright, chromium for the browser tests
  emscripten python3 nodejs chromium
)
# npm comes inside some builds of nodejs; Debian's is a package of its own.
command -v npm >/dev/null 2>&1 || packages+=(npm)

sudo=()
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

install_packages() {
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps: apt-get is not available; please install: ${missing[*]}" >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ] && [ ${#sudo[@]} -eq 0 ]; then
    echo "install-deps: not root and no sudo; please install: ${missing[*]}" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo[@]}" dpkg --add-architecture arm64
  fi
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The locale of the Windows tests' Chinese desktop (wine takes its language
# and code page from it).
chinese_locale() {
  if locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then
    return 0
  fi
  echo "install-deps: generating the zh_CN.UTF-8 locale"
  "${sudo[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
}

if [ ${#missing[@]} -ne 0 ]; then
  install_packages
fi
chinese_locale

# The browser tests' one npm package, at the version the lock pins; npm is
# asked only when the installed one is missing or another.
web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
version_of() { node -p "try { require('$1').version } catch (e) { '' }" 2>/dev/null; }
locked=$(node -p "require('$web_tests/package-lock.json').packages['node_modules/playwright-core'].version")
if [ "$(version_of "$web_tests/node_modules/playwright-core/package.json")" != "$locked" ]; then
  echo "install-deps: npm ci in tests/web (playwright-core $locked)"
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
