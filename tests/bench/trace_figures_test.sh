#!/bin/sh
# bench/trace_figures.py on a trace whose figures were worked out by hand:
# lateness, interval errors, a missed tick, left-out refresh periods, a
# lone present, the hand-over; and a line it cannot read.
# Usage: trace_figures_test.sh SCRIPT FOLDER_OF_THIS_TEST
set -eu
script=$1 here=$2
got=$(python3 "$script" "$here/trace.txt")
if [ "$got" != "$(cat "$here/trace_figures.expected")" ]; then
  printf 'got:\n%s\n' "$got"
  exit 1
fi
bad=$(mktemp)
trap 'rm -f "$bad" "$bad.err"' EXIT
printf 'program menu 0\nwake 12\n' >"$bad"
if python3 "$script" "$bad" 2>"$bad.err"; then
  echo "a line without its deadline was read"
  exit 1
fi
grep -qF "$bad:2: cannot read 'wake 12'" "$bad.err"
