#!/bin/sh
# The headless host's overhead: a run of 10,000 frame ticks that copies two
# layers per tick, as a multiple of the 20,000 copies alone, measured in one
# run of host_bench. Usage: bench/host_ratio.sh [BUILD_DIR]
set -eu
build=${1:-build}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/host_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
copies, run = runs["BM_TwoLayerCopies"], runs["BM_HeadlessRun"]
print(f"two copies x 10000: {copies:.2f} ms  headless run of 10000 ticks: {run:.2f} ms  "
      f"ratio: {run / copies:.3f} (limit 2)")
sys.exit(0 if run / copies <= 2 else 1)
PY
