#!/usr/bin/env bash
# Builds the Debian package from a build folder, installs it with dpkg -i
# into a root of its own (the machine's own packages stay as they are),
# checks what it put where, and starts the installed program on a display
# with a window manager: its window must come up, and Esc must end it with
# exit code 0.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR CPACK
set -euo pipefail
build=$1
source=$2
cpack=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/quenzar_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n fonts-noto-cjk; do
  case "$depends" in
    *"$needed"*) ;;
    *) echo "the package does not depend on $needed: $depends" >&2; exit 1 ;;
  esac
done

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The dependencies are the machine's; this root's database knows none.
dpkg --root="$root" --log=/dev/null --force-not-root --force-depends -i "$deb" >/dev/null

share=$root/usr/share
for file in usr/bin/quenzar usr/bin/quenzar-cli usr/share/man/man1/quenzar-cli.1.gz \
            usr/share/applications/org.quenzar.Quenzar.desktop \
            usr/share/metainfo/org.quenzar.Quenzar.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/quenzar.svg \
            usr/share/icons/hicolor/48x48/apps/quenzar.png \
            usr/share/icons/hicolor/256x256/apps/quenzar.png; do
  [ -e "$root/$file" ] || { echo "not installed: /$file" >&2; exit 1; }
done
desktop-file-validate "$share/applications/org.quenzar.Quenzar.desktop"
# The installed command-line program answers.
[ "$("$root/usr/bin/quenzar-cli" band --encoding utf-8 --format csv | tail -n 1)" = "40.01,39.99,40.01,39.99" ] ||
  { echo "the installed quenzar-cli gave another band" >&2; exit 1; }
appstreamcli validate --no-net "$share/metainfo/org.quenzar.Quenzar.metainfo.xml" >/dev/null

# The installed program, started as the menu entry would start it.
"$source/scripts/with-display.sh" bash -c '
  "$1" &
  program=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Quenzar-" | head -n 1) || {
    echo "the installed program opened no window" >&2; kill $program; exit 1; }
  xdotool windowactivate --sync "$window" key Escape
  wait $program
' _ "$root/usr/bin/quenzar"
echo "the installed program opened its window and closed on Esc"

# The entry's action 定时器工具, as the menu starts it: the tool window alone,
# which Esc closes, ending the program.
action=$(sed -n '/^\[Desktop Action tools\]/,$ s/^Exec=//p' "$share/applications/org.quenzar.Quenzar.desktop")
[ "$action" = "quenzar --tools" ] || { echo "the desktop action starts '$action'" >&2; exit 1; }
"$source/scripts/with-display.sh" bash -c '
  "$1" --tools &
  program=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^定时器工具$" | head -n 1) || {
    echo "the installed program opened no tool window" >&2; kill $program; exit 1; }
  xdotool windowactivate --sync "$window" key Escape
  wait $program
' _ "$root/usr/bin/quenzar"
echo "its desktop action opened the tool window alone, which closed on Esc"
