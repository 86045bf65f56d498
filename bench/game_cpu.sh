#!/bin/sh
# The game in play under Xvfb: CPU (medians of three runs) and, from each
# run's timing trace, its frame ticks, presents and the hand-over from the
# menu. Each run starts at the menu (the idle figure is the still menu),
# clicks NEW GAME, launches the ball and keeps the paddle moving. Needs
# xdotool and python3.
# Usage: bench/game_cpu.sh [BUILD_DIR] [WIDTHxHEIGHT] [MEASURE-WINDOW OPTIONS]
#   640x480 by default; 320n x 240n is a window of scale n, any other size
#   fullscreen on a screen of that size. Traces stay in BUILD_DIR/traces/;
#   REPEAT=N for another number of runs.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
size=${2:-640x480}
shift $(( $# > 2 ? 2 : $# ))
measure=${MEASURE_WINDOW:-/work/shared/tools/measure-window.sh}
. "$here/window_size.sh"
traces=$build/traces/$size
rm -rf "$traces" && mkdir -p "$traces"
cd "$build/game"
SDL_AUDIODRIVER=dummy "$measure" --repeat "${REPEAT:-3}" --idle 5 --screen "$screen" \
  --play "$here/menu_play_hook.sh" --play-secs 15 "$@" "voltrane $size" -- \
  sh -c 'VOLTRANE_TRACE="$0/$$.txt" exec ./ROUTINES/menu' "$traces"
for trace in "$traces"/*.txt; do
  echo "-- $trace"
  "$here/trace_figures.py" "$trace"
done
