#!/bin/sh
# Our CPU in play against LBreakout2's, in one session: bench/game_cpu.sh
# for each build and bench/peer_cpu.sh in turns (one run of each per
# round), with the medians, each build's ratio and the machine's load at the
# start and the end. Two builds (before and after a change) are measured
# side by side. With the first build's present_floor, a bare client that only
# wakes on time and presents 60 times a second is measured in the same turns:
# what this machine charges any window on the game's terms, before any game.
# Usage: bench/peer_ratio.sh [ROUNDS] [BUILD_DIR...]  (5, build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-5}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- build
measure=${MEASURE_WINDOW:-/work/shared/tools/measure-window.sh}
floor=$(cd "$1" && pwd)/bench/present_floor
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  for build in "$@"; do
    REPEAT=1 "$here/game_cpu.sh" "$build" 2>/dev/null |
      sed -n "s|^voltrane 640x480: .*play_cpu_pct=\([0-9.]*\).*|$build \1|p" >>"$figures"
  done
  REPEAT=1 "$here/peer_cpu.sh" 2>/dev/null |
    sed -n 's/^lbreakout2 640x480: .*play_cpu_pct=\([0-9.]*\).*/LBreakout2 \1/p' >>"$figures"
  if [ -x "$floor" ]; then
    "$measure" --idle 15 --screen 1920x1200x24 floor -- "$floor" 60 3600 2>/dev/null |
      sed -n 's/^floor: .*idle_cpu_pct=\([0-9.]*\).*/floor \1/p' >>"$figures"
  fi
done
. "$here/figures.sh"
peer=$(median LBreakout2 "$figures")
echo "LBreakout2: runs $(runs LBreakout2 "$figures")median $peer%"
for build in "$@"; do
  ours=$(median "$build" "$figures")
  echo "$build: runs $(runs "$build" "$figures")median $ours%, ratio $(ratio "$ours" "$peer")"
done
if [ -x "$floor" ]; then
  bare=$(median floor "$figures")
  echo "bare client, 140 wake-ups and 60 presents a second: runs $(runs floor "$figures")median $bare%, ratio $(ratio "$bare" "$peer")"
fi
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
