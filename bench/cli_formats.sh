#!/bin/bash
# quenzar-cli's four outputs of the same 10,000,128 lines (every timer value
# of 39,062 crystals, 1 to 4.9062 MHz), to /dev/null: the processor time of
# each (user + system, best of 3) against GBK text, the window's own bytes.
# Usage: bench/cli_formats.sh PATH/TO/quenzar-cli
set -euo pipefail
program=${1:?usage: $0 PATH/TO/quenzar-cli}
run=(search --start 1 --end 4.9062 --step 0.0001 --lower 0 --upper 1e9)
formats=("GBK text|--encoding gbk" "UTF-8 text|--encoding utf-8" "UTF-8 CSV|--format csv --encoding utf-8"
         "JSON Lines|--format json")

# Processor time of one run in seconds, from bash's own clock.
cpu_seconds() {
  local TIMEFORMAT='%U %S'
  { time "$program" "${run[@]}" "$@" >/dev/null; } 2>&1 | awk '{ print $1 + $2 }'
}

best_of_three() {
  local best=
  for _ in 1 2 3; do
    local t
    t=$(cpu_seconds "$@")
    best=$(awk -v a="$t" -v b="${best:-$t}" 'BEGIN { print (a < b) ? a : b }')
  done
  echo "$best"
}

echo "| output of 10,000,128 lines | processor time | against GBK text |"
echo "|---|---|---|"
reference=
for entry in "${formats[@]}"; do
  name=${entry%%|*}
  read -r -a options <<<"${entry#*|}"
  seconds=$(best_of_three "${options[@]}")
  reference=${reference:-$seconds}
  awk -v n="$name" -v s="$seconds" -v r="$reference" 'BEGIN { printf "| %s | %.2f s | %.2fx |\n", n, s, s / r }'
done
