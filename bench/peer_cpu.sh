#!/bin/sh
# The peer breakout game, LBreakout2, in play in its 640x480 window under
# Xvfb, measured as bench/game_cpu.sh measures ours (medians of three runs,
# a fresh home each, so its own defaults; REPEAT=N for another number of
# runs). Needs lbreakout2 and xdotool.
# Usage: bench/peer_cpu.sh [MEASURE-WINDOW OPTIONS] (--play-shot FILE.png, say)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
measure=${MEASURE_WINDOW:-/work/shared/tools/measure-window.sh}
SDL_AUDIODRIVER=dummy "$measure" --repeat "${REPEAT:-3}" --idle 5 --screen 1920x1200x24 \
  --home fresh --play "$here/peer_play_hook.sh" --play-secs 15 "$@" "lbreakout2 640x480" -- \
  /usr/games/lbreakout2
