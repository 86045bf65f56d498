#!/bin/sh
# The player for bench/game_cpu.sh: launch the ball, then keep the paddle
# moving and relaunch a lost ball (xdotool, on the measuring Xvfb).
case "$1" in
  setup)
    # Into the window: a click there takes the pointer, and launches.
    xdotool mousemove --window "$BENCH_WID" 320 400; sleep 0.3
    xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.5 ;;
  drive)
    while :; do
      xdotool mousemove_relative 20 0; sleep 0.1
      xdotool mousemove_relative -- -20 0; sleep 0.1
      xdotool mousedown 1; sleep 0.05; xdotool mouseup 1
    done ;;
esac
