#!/bin/sh
# Presents while the screen changes faster than the display refreshes: the
# moving_window stand-in (every row new at 140 Hz) under Xvfb, its timing
# trace read by bench/trace_figures.py (three runs of 10 s, or REPEAT=N),
# and its CPU.
# Usage: bench/present_figures.sh [BUILD_DIR] [WIDTHxHEIGHT]  (640x480)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
size=${2:-640x480}
measure=${MEASURE_WINDOW:-/work/shared/tools/measure-window.sh}
. "$here/window_size.sh"
traces=$build/traces/moving-$size
rm -rf "$traces" && mkdir -p "$traces"
SDL_AUDIODRIVER=dummy "$measure" --repeat "${REPEAT:-3}" --idle 10 --screen "$screen" \
  "moving_window $size" -- \
  sh -c 'VOLTRANE_TRACE="$0/$$.txt" exec "$1" moving' "$traces" "$build/bench/idle_window"
for trace in "$traces"/*.txt; do
  echo "-- $trace"
  "$here/trace_figures.py" "$trace"
done
