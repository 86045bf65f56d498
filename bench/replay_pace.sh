#!/bin/sh
# The replay's time per frame at full speed (VOLTRANE_REPLAY_PACE=max on the
# headless host) over a recorded game of six minutes, beside two 64000-byte
# layer copies measured in the same run. The game is recorded first, from a
# scripted headless player: launches, sweeps of the paddle, the laser button,
# and NEW GAME again whenever a game is over.
# Usage: bench/replay_pace.sh [BUILD_DIR]
set -eu
build=$(cd "${1:-build}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 - "$tmp/play.txt" <<'PY'
import sys
lines = ["wait 1s"]
seconds = 0.0
while seconds < 360:
    # In the game a click launches a resting ball; in the menu it is NEW GAME.
    lines += ["mouse 150 50", "wait 10t", "button left down", "wait 3t", "button left up"]
    for x in list(range(20, 300, 20)) + list(range(280, 0, -20)):
        lines += [f"mouse {x} 180", "wait 7t"]
    lines += ["button right down", "wait 14t", "button right up"]
    seconds += (16 + 28 * 7 + 14) / 140
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
cd "$build/game"
VOLTRANE_HOST=headless VOLTRANE_SCRIPT="$tmp/play.txt" VOLTRANE_RECORD="$tmp/game.demo" \
  ROUTINES/voltrane >/dev/null
for i in 1 2 3 4 5; do
  VOLTRANE_HOST=headless VOLTRANE_REPLAY="$tmp/game.demo" VOLTRANE_REPLAY_PACE=max \
    ROUTINES/voltrane 2>>"$tmp/replays.txt" >/dev/null
done
"$build/bench/host_bench" --benchmark_filter=BM_TwoLayerCopies --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$tmp/copies.json"
python3 - "$tmp" <<'PY'
import json, os, re, statistics, sys
tmp = sys.argv[1]
demo = open(os.path.join(tmp, "game.demo")).read()
end = re.findall(r"^end (\S+)$", demo, re.M)
minutes = float(end[-1]) / 60 if end else 0
runs = [re.search(r"replay: (\d+) frames in (\S+) s, (\S+) us per frame", line)
        for line in open(os.path.join(tmp, "replays.txt"))]
runs = [r for r in runs if r]
frames = int(runs[0].group(1))
per_frame = statistics.median(float(r.group(3)) for r in runs)
copies_ms = next(b["real_time"] for b in json.load(open(os.path.join(tmp, "copies.json")))["benchmarks"]
                 if b.get("aggregate_name") == "median")
copies_us = copies_ms * 1000 / 10000  # the benchmark makes 10,000 pairs of copies
print(f"demo: {minutes:.1f} min of play, {len(demo.encode())} bytes; replay at max pace: {frames} frames, "
      f"{per_frame:.2f} us per frame (median of {len(runs)}); two 64000-byte copies: {copies_us:.2f} us; "
      f"ratio {per_frame / copies_us:.2f} (target <= 2)")
if minutes < 5:
    sys.exit("the recorded game is shorter than 5 minutes")
PY
