#!/bin/sh
# The player for bench/game_cpu.sh: NEW GAME in the menu, then the game as
# bench/game_play_hook.sh plays it (xdotool, on the measuring Xvfb).
here=$(dirname "$0")
case "$1" in
  setup)
    # The menu's pointer into the top-left corner, then onto NEW GAME.
    xdotool mousemove --window "$BENCH_WID" 100 100; sleep 0.3
    # A click takes the pointer; the middle button's does nothing else.
    xdotool click 2; sleep 0.3
    xdotool mousemove_relative -- -400 -400; sleep 0.3
    xdotool mousemove_relative 150 52; sleep 0.3
    xdotool click 1
    # 60 retraces of its sound, the hand-over, the level's fade in.
    sleep 3
    exec "$here/game_play_hook.sh" setup ;;
  drive)
    exec "$here/game_play_hook.sh" drive ;;
esac
