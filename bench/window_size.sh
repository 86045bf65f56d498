# Sourced by the window benchmarks: the window for the size in $size
# (WIDTHxHEIGHT). 320n x 240n is a window of scale n on a 1920x1200 screen;
# any other size is fullscreen on a screen of that size. Sets $screen.
width=${size%x*} height=${size#*x}
screen=1920x1200x24
if [ $((width % 320)) -eq 0 ] && [ $((width / 320 * 240)) -eq "$height" ]; then
  export VOLTRANE_SCALE=$((width / 320))
else
  export VOLTRANE_FULLSCREEN=1
  screen=${size}x24
fi
