#!/bin/sh
# The SDL host's figures under Xvfb: start to window and first content, idle
# CPU on a 140 Hz frame timer with a still screen, peak RSS. Runs the
# idle_window stand-in in a 640x480 window (median of three runs).
# Usage: bench/window_figures.sh [BUILD_DIR] [--shot FILE.png]
set -eu
build=$(cd "${1:-build}" && pwd)
shift $(( $# > 0 ? 1 : 0 ))
measure=${MEASURE_WINDOW:-/work/shared/tools/measure-window.sh}
VOLTRANE_SCALE=2 SDL_AUDIODRIVER=dummy \
  "$measure" --repeat 3 --idle 20 "$@" idle_window -- "$build/bench/idle_window"
