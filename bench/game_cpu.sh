#!/bin/sh
# CPU of the game in play in a 640x480 window under Xvfb, with the ball in
# flight (medians of three runs). Needs xdotool.
# Usage: bench/game_cpu.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
measure=${MEASURE_WINDOW:-/work/shared/tools/measure-window.sh}
cd "$build/game"
VOLTRANE_SCALE=2 SDL_AUDIODRIVER=dummy \
  "$measure" --repeat 3 --idle 5 --play "$here/game_play_hook.sh" --play-secs 15 \
  voltrane -- ./ROUTINES/voltrane
