#!/usr/bin/env bash
# quenzar-cli.exe under wine, stopped as Ctrl+C stops it: wine hands SIGINT
# to a console program as the console's Ctrl+C event. The run writes no
# line for a long time; its -o file must be left as it was, its temporary
# file removed, and the exit code 130.
# Usage: interrupt_under_wine.sh DISPLAY_SCRIPT STATE PREFIX QUENZAR_CLI_EXE
set -euo pipefail
display=$1
state=$2
prefix=$3
program=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'old results\r\n' >"$work/results.txt"
target="Z:${work//\//\\}\\results.txt"

bash "$display" run "$state" "$prefix" "$program" search --start 1 --end 1e6 --step 0.0001 \
  --lower 1e9 --upper 2e9 -o "$target" &
runner=$!

# The temporary file beside the target shows that the run is under way.
for _ in $(seq 1 600); do
  [ "$(ls -A "$work" | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(ls -A "$work" | wc -l)" -ge 2 ] || { echo "the run never opened its output" >&2; kill $runner; exit 1; }

# The program's own process: its command line names this test's folder.
pkill -INT -f "quenzar-cli.exe search.*${work##*/}"
status=0
wait $runner || status=$?

[ "$status" -eq 130 ] || { echo "exit code $status, not 130" >&2; exit 1; }
[ "$(ls -A "$work")" = "results.txt" ] || { echo "left behind: $(ls -A "$work")" >&2; exit 1; }
[ "$(cat "$work/results.txt")" = $'old results\r' ] || { echo "the old file changed" >&2; exit 1; }
echo "Ctrl+C: exit code 130, the old file as it was, no temporary file"
