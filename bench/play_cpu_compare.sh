#!/bin/sh
# CPU in play, in one session: the web page in Chromium (headless, and
# shown on an Xvfb), the window host, and the peer game LBreakout2, each at
# 640x480 and played the same way. Needs xdotool, Xvfb and lbreakout2.
# Usage: bench/play_cpu_compare.sh [WEB_BUILD_DIR] [PLAY_SECS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-web}" && pwd)
secs=${2:-20}
measure=${MEASURE_WINDOW:-/work/shared/tools/measure-window.sh}

(cd "$build/native/game" &&
  VOLTRANE_SCALE=2 SDL_AUDIODRIVER=dummy \
    "$measure" --idle 5 --play "$here/game_play_hook.sh" --play-secs "$secs" window -- ./ROUTINES/voltrane)
SDL_AUDIODRIVER=dummy "$measure" --idle 5 --home fresh --play "$here/peer_play_hook.sh" \
  --play-secs "$secs" lbreakout2 -- /usr/games/lbreakout2
node "$here/web_figures.mjs" "$build/page" --play-secs "$secs"

# The page shown on an X server of its own, ended by its process id.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
DISPLAY=:$(head -n1 "$displayfile") node "$here/web_figures.mjs" "$build/page" --headed --play-secs "$secs"
