#!/bin/sh
# Input to picture in the window, ours beside LBreakout2's in one run: the
# game at 640x480 on an Xvfb of its own, before the launch (only the paddle
# moves), then 40 XTest pointer motions, each timed until the paddle's rows
# change (build/bench/input_latency). LOAD=half keeps half of the cores busy
# with stress-ng meanwhile. Prints the machine's load beside the figures.
# Usage: bench/input_latency.sh [BUILD_DIR] [SAMPLES]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
samples=${2:-40}
probe=$build/bench/input_latency
[ -x "$probe" ] || { echo "no $probe (needs libxtst-dev and a bench build)" >&2; exit 2; }
display=:$(( 70 + $$ % 20 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
load=""
scratch=$(mktemp -d)
cleanup() {
  [ -n "$load" ] && kill "$load" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT INT TERM
export DISPLAY=$display SDL_AUDIODRIVER=dummy
sleep 1
if [ "${LOAD:-idle}" = half ]; then
  stress-ng --cpu $(( $(nproc) / 2 )) --quiet &
  load=$!
  sleep 2
fi
echo "load: ${LOAD:-idle}, $(uptime | sed 's/.*load average/load average/')"

# Starts a command in the background and prints its window once mapped.
window_of() {
  HOME=$scratch setsid "$@" </dev/null >"$scratch/out.txt" 2>&1 &
  echo $! >"$scratch/pid"
  xdotool search --sync --onlyvisible --pid "$(cat "$scratch/pid")" 2>/dev/null | head -1
}
stop() { kill "$(cat "$scratch/pid")" 2>/dev/null || true; sleep 1; }

cd "$build/game"
wid=$(VOLTRANE_SCALE=2 window_of ./ROUTINES/menu)
sleep 2
# The menu's pointer into the corner, onto NEW GAME, a click; then the level
# fades in, with the ball resting on the paddle.
xdotool mousemove --window "$wid" 100 100; sleep 0.3
xdotool mousemove_relative -- -400 -400; sleep 0.3
xdotool mousemove_relative 150 52; sleep 0.3
xdotool click 1; sleep 4
# The paddle's rows 180 to 184 of 200, at 2.4 window rows a row.
printf "voltrane    "; "$probe" "$wid" "$samples" 8 430 446 2>/dev/null
stop

if command -v lbreakout2 >/dev/null 2>&1 || [ -x /usr/games/lbreakout2 ]; then
  wid=$(window_of /usr/games/lbreakout2)
  sleep 2
  xdotool mousemove --window "$wid" 180 270 click 1; sleep 1   # Local Game
  xdotool mousemove --window "$wid" 180 280 click 1; sleep 2   # Start Original Set
  xdotool mousemove --window "$wid" 320 400; sleep 1
  printf 'lbreakout2  '; "$probe" "$wid" "$samples" 8 2>/dev/null
  stop
else
  echo "lbreakout2  not installed (apt-get install lbreakout2)"
fi
