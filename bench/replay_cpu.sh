#!/bin/sh
# The CPU of one recorded game replayed in the window at its own pace
# (640x480, under an Xvfb of its own): the same minute of play in every run,
# so that two builds can be told apart where live play (bench/game_cpu.sh)
# varies more than they do. The demo is recorded headless first, from the
# golden play script. Builds in turns; the CPU is utime + stime of the whole
# run (with the start and the fade in). Needs Xvfb and python3.
# Usage: bench/replay_cpu.sh [ROUNDS] [BUILD_DIR...]   (3, build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-3}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- build
scratch=$(mktemp -d)
displayfile=$scratch/display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$displayfile") SDL_AUDIODRIVER=dummy
first=$(cd "$1" && pwd)
# In the scratch folder: the script's shots and dumps land there.
(cd "$scratch" && VOLTRANE_HOST=headless VOLTRANE_RECORD="$scratch/play.demo" \
  VOLTRANE_SCRIPT="$here/../tests/golden/scripts/play.txt" "$first/game/ROUTINES/voltrane" >/dev/null)
# The CPU seconds the kernel charged the command and its threads.
cpu_of() {
  python3 -c 'import os, subprocess, sys
p = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(p.pid, 0)
print("%.3f" % (usage.ru_utime + usage.ru_stime))
sys.exit(os.waitstatus_to_exitcode(status))' "$@"
}
echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  for build in "$@"; do
    start=$(date +%s.%N)
    cpu=$(cd "$build/game" &&
      cpu_of env VOLTRANE_SCALE=2 VOLTRANE_REPLAY="$scratch/play.demo" ./ROUTINES/voltrane)
    end=$(date +%s.%N)
    awk -v b="$build" -v cpu="$cpu" -v start="$start" -v end="$end" \
      'BEGIN { printf "%s %.2f\n", b, 100 * cpu / (end - start) }' >>"$scratch/pct"
  done
done
. "$here/figures.sh"
for build in "$@"; do
  echo "$build: runs $(runs "$build" "$scratch/pct")% of a core, median $(median "$build" "$scratch/pct")%"
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
