#!/usr/bin/env python3
"""Figures from a host's timing trace (VOLTRANE_TRACE=FILE).

Usage: bench/trace_figures.py [--refresh HZ] TRACE

For each program of the run: its frame ticks (count, mean interval, lateness
behind the deadline and the error of each interval between two ticks in a
row: p50, p99, worst; ticks the timer passed without a wait for them), its
presents (count, a second, mean interval, lateness behind the refresh grid,
interval error against the nearest whole number of refresh periods, periods
left out), and each hand-over: the time from the last wait of one program
to the first wait of the next, which is all the time the hand-over costs
beyond the waits the programs make.
"""

import argparse
import sys


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    rank = p / 100 * (len(ordered) - 1)
    low = int(rank)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (rank - low)


class Run:
    """The events of one run of a program, times in microseconds."""

    def __init__(self, name, start):
        self.name = name
        self.start = start
        self.ticks = []  # (time, deadline)
        self.tick_runs = []  # indices in ticks where a run of ticks breaks
        self.presents = []
        self.first_sleep = None
        self.last_wake = None


def read_trace(path):
    runs = []
    pending_wake = None  # the last wake line, to pair with its tick
    wake_ticked = True  # the last wake line had its tick line
    broken = True  # a wait of another kind since the last tick
    with open(path) as trace:
        for number, line in enumerate(trace, 1):
            fields = line.split()
            try:
                kind = fields[0]
                if kind == "program":
                    runs.append(Run(fields[1], int(fields[2])))
                    broken = True
                    continue
                if not runs:
                    raise ValueError("an event before the first program line")
                run = runs[-1]
                t = int(fields[1])
                if kind == "sleep":
                    if run.first_sleep is None:
                        run.first_sleep = t
                elif kind == "wake":
                    broken = broken or not wake_ticked
                    wake_ticked = False
                    pending_wake = (t, int(fields[2]))
                    run.last_wake = t
                elif kind == "tick":
                    if pending_wake is None or pending_wake[0] != t:
                        raise ValueError("a tick without its wake")
                    if broken:
                        run.tick_runs.append(len(run.ticks))
                    run.ticks.append(pending_wake)
                    broken = False
                    wake_ticked = True
                elif kind == "retrace":
                    pass
                elif kind == "present":
                    run.presents.append(t)
                elif kind in ("hold", "resume"):
                    broken = True  # the clock stood still: no interval to count
                else:
                    raise ValueError("unknown event " + kind)
            except (IndexError, ValueError) as e:
                sys.exit(f"{path}:{number}: cannot read '{line.rstrip()}': {e}")
    return runs


def tick_figures(runs):
    lateness, errors, intervals = [], [], []
    missed = count = 0
    for run in runs:
        count += len(run.ticks)
        lateness += [(t - d) / 1000 for t, d in run.ticks]
        breaks = set(run.tick_runs)
        steps = [b[1] - a[1] for i, (a, b) in enumerate(zip(run.ticks, run.ticks[1:]))
                 if i + 1 not in breaks]
        if not steps:
            continue
        period = sorted(steps)[len(steps) // 2]
        for i in range(1, len(run.ticks)):
            if i in breaks:
                continue
            (t0, d0), (t1, d1) = run.ticks[i - 1], run.ticks[i]
            skipped = round((d1 - d0) / period) - 1
            if skipped > 0:
                missed += skipped
                continue
            intervals.append((t1 - t0) / 1000)
            errors.append((t1 - t0 - (d1 - d0)) / 1000)
    return count, lateness, errors, intervals, missed


def present_figures(runs, period):
    lateness, errors, intervals = [], [], []
    skipped = count = 0
    span = 0.0
    for run in runs:
        p = run.presents
        count += len(p)
        if len(p) > 1:
            span += (p[-1] - p[0]) / 1e6
        lateness += [(t % period) / 1000 for t in p]
        for a, b in zip(p, p[1:]):
            slots = max(1, round((b - a) / period))
            skipped += slots - 1
            intervals.append((b - a) / 1000)
            errors.append((b - a - slots * period) / 1000)
    return count, span, lateness, errors, intervals, skipped


def spread(values):
    worst = max(values, key=abs) if values else float("nan")
    return (f"p50 {percentile([abs(v) for v in values], 50):.3f} "
            f"p99 {percentile([abs(v) for v in values], 99):.3f} worst {worst:.3f} ms")


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--refresh", type=float, default=60.0,
                        help="the display's refresh rate in Hz (60)")
    parser.add_argument("trace")
    args = parser.parse_args()
    period = 1e6 / args.refresh
    runs = read_trace(args.trace)

    names = []
    for run in runs:
        if run.name not in names:
            names.append(run.name)
    for name in names:
        mine = [r for r in runs if r.name == name]
        count, late, errors, intervals, missed = tick_figures(mine)
        if count:
            print(f"{name} ticks: {count}, mean interval {mean(intervals):.3f} ms; "
                  f"lateness {spread(late)}; interval error {spread(errors)}; missed {missed}")
        count, span, late, errors, intervals, skipped = present_figures(mine, period)
        if intervals:
            print(f"{name} presents: {count}, {len(intervals) / span:.2f} a second, mean interval "
                  f"{mean(intervals):.3f} ms; behind the {args.refresh:g} Hz grid "
                  f"{spread(late)}; interval error {spread(errors)}; periods left out {skipped}")
        elif count:
            print(f"{name} presents: {count}")

    for before, after in zip(runs, runs[1:]):
        if before.last_wake is None or after.first_sleep is None:
            continue
        stop = (after.start - before.last_wake) / 1000
        start = (after.first_sleep - after.start) / 1000
        print(f"hand-over {before.name} -> {after.name}: {stop + start:.1f} ms beyond the "
              f"programs' waits ({before.name} ends in {stop:.1f} ms, "
              f"{after.name} starts in {start:.1f} ms)")


if __name__ == "__main__":
    main()
