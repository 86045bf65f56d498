#!/bin/sh
# Play CPU in a big window against 640x480, measured in turns in the same
# session by bench/game_cpu.sh (one run of each size per round), with the
# medians and their ratio.
# Usage: bench/play_cpu_ratio.sh [BUILD_DIR] [WIDTHxHEIGHT] [ROUNDS]  (1920x1200, 5)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
big=${2:-1920x1200}
rounds=${3:-5}
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for round in $(seq "$rounds"); do
  for size in 640x480 "$big"; do
    REPEAT=1 "$here/game_cpu.sh" "$build" "$size" 2>/dev/null |
      sed -n "s/^voltrane $size: .*play_cpu_pct=\([0-9.]*\).*/$size \1/p" >>"$figures"
  done
done
. "$here/figures.sh"
small=$(median 640x480 "$figures") large=$(median "$big" "$figures")
echo "play CPU, medians of $rounds: 640x480 $small%, $big $large%, ratio $(awk -v a="$large" -v b="$small" 'BEGIN { printf "%.2f", a / b }')"
