#!/bin/sh
# The player of the peer game LBreakout2 for bench/play_cpu_compare.sh and
# bench/peer_cpu.sh: its menu to a game of the original set, then the moves
# of game_play_hook.sh (xdotool, on the measuring Xvfb).
case "$1" in
  setup)
    xdotool mousemove --window "$BENCH_WID" 180 270 click 1; sleep 1   # Local Game
    xdotool mousemove --window "$BENCH_WID" 180 280 click 1; sleep 2   # Start Original Set
    xdotool mousemove --window "$BENCH_WID" 320 400 click 1; sleep 0.5 ;;
  drive)
    # With the lives gone it asks whether to buy a continue: yes, so it plays on.
    (while :; do sleep 1; xdotool key y; done) &
    exec "$(dirname "$0")/game_play_hook.sh" drive ;;
esac
