#!/bin/sh
# The player of the peer game LBreakout2 for bench/play_cpu_compare.sh: its
# menu to a game of the original set, then the same moves as
# game_play_hook.sh (xdotool, on the measuring Xvfb).
case "$1" in
  setup)
    xdotool mousemove --window "$BENCH_WID" 180 270 click 1; sleep 1   # Local Game
    xdotool mousemove --window "$BENCH_WID" 180 280 click 1; sleep 2   # Start Original Set
    xdotool mousemove --window "$BENCH_WID" 320 400 click 1; sleep 0.5 ;;
  drive)
    while :; do
      xdotool mousemove_relative 20 0; sleep 0.1
      xdotool mousemove_relative -- -20 0; sleep 0.1
      xdotool mousedown 1; sleep 0.05; xdotool mouseup 1
    done ;;
esac
