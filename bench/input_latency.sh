#!/bin/sh
# Input to picture in the window, ours beside LBreakout2's in one run, at
# 640x480 on an Xvfb of its own (build/bench/input_latency times each XTest
# event until the window's pixels change):
#   voltrane move   the game before the launch: a pointer motion, the paddle's rows
#   voltrane key    P in the game: "GAME PAUSED" comes (a second P, untimed, resumes)
#   menu move       the menu's pointer
#   menu click      a click turning the instruction pages
#   voltrane launch a click launching the resting ball (LAUNCHES=N fresh games, 10 by default)
#   lbreakout2 move its paddle, for comparison
# LOAD=half keeps half of the cores busy with stress-ng meanwhile; the
# machine's load is printed first. Play CPU is bench/game_cpu.sh's.
# Usage: bench/input_latency.sh [BUILD_DIR] [SAMPLES]   (PROBE=path: another probe binary)
set -eu
build=$(cd "${1:-build}" && pwd)
samples=${2:-40}
probe=${PROBE:-$build/bench/input_latency}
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
echo "load: ${LOAD:-idle}, $(nproc) cores, $(uptime | sed 's/.*load average/load average/')"

# Starts a command in the background and prints its window once mapped.
window_of() {
  HOME=$scratch setsid "$@" </dev/null >"$scratch/out.txt" 2>&1 &
  echo $! >"$scratch/pid"
  xdotool search --sync --onlyvisible --pid "$(cat "$scratch/pid")" 2>/dev/null | head -1
}
stop() { kill "$(cat "$scratch/pid")" 2>/dev/null || true; sleep 1; }
measure() { label=$1; shift; printf '%-16s' "$label"; "$probe" "$@" 2>/dev/null || echo "failed"; }

cd "$build/game"
wid=$(VOLTRANE_SCALE=2 window_of ./ROUTINES/menu)
sleep 2
# The pointer, which starts at 80, 100: rows 96 to 125.
measure "menu move" "$wid" "$samples" move 230 300
# The menu's pointer into the corner and onto INSTRUCTION: its pages turn
# with a click, and the last one returns to the menu.
xdotool mousemove_relative -- -400 -400; sleep 0.3
xdotool mousemove_relative 150 72; sleep 0.3
measure "menu click" "$wid" "$samples" click
stop

wid=$(VOLTRANE_SCALE=2 window_of ./ROUTINES/voltrane)
sleep 3
# The pointer into the window: where the menu left it depends on whether
# its last click took it.
xdotool mousemove --window "$wid" 320 240; sleep 0.3
# The paddle's rows 180 to 184 of 200, at 2.4 window rows a row.
measure "voltrane move" "$wid" "$samples" move 430 446
# "GAME PAUSED" in the message box, rows 182 to 190.
measure "voltrane key" "$wid" "$samples" key:p 436 460
stop

# The ball's launch: one click a fresh game, the ball's rows above the paddle
# watched (it rests at y 175 to 179 before the launch).
launches=""
for i in $(seq 1 "${LAUNCHES:-10}"); do
  wid=$(VOLTRANE_SCALE=2 window_of ./ROUTINES/voltrane)
  sleep 2.5
  xdotool mousemove --window "$wid" 320 300; sleep 0.3
  launches="$launches $("$probe" "$wid" 1 click 400 428 2>/dev/null | sed -n 's/.*p50=\([0-9.]*\).*/\1/p')"
  stop
done
printf '%-16s' "voltrane launch"
echo "$launches" | tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "failed"; exit }
  p90 = int(NR * 0.9) + 1; if (p90 > NR) p90 = NR
  printf "samples=%d p50=%.2f p90=%.2f max=%.2f\n", NR, v[int(NR * 0.5) + 1], v[p90], v[NR] }'

if [ -x /usr/games/lbreakout2 ]; then
  wid=$(window_of /usr/games/lbreakout2)
  sleep 2
  xdotool mousemove --window "$wid" 180 270 click 1; sleep 1   # Local Game
  xdotool mousemove --window "$wid" 180 280 click 1; sleep 2   # Start Original Set
  xdotool mousemove --window "$wid" 320 400; sleep 1
  measure "lbreakout2 move" "$wid" "$samples" move 432 479
  stop
else
  echo "lbreakout2 move not installed (apt-get install lbreakout2)"
fi
