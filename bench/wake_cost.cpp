// The floor under any program on a 140 Hz frame timer: a sleeper that only
// wakes at a rate (140 a second by default) for some seconds and prints the
// CPU the kernel charged it (utime + stime, what measure-window reads),
// and that per wake-up. On a virtual machine most of it is the wake-up
// itself, paid whatever the program does once awake.
// Usage: wake_cost [RATE] [SECONDS]
#include <cstdio>
#include <cstdlib>

#include "bench/frame_clock.h"

int main(int argc, char** argv) {
  const int rate = argc > 1 ? std::atoi(argv[1]) : 140;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  if (rate <= 0 || seconds <= 0) return 2;
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (long i = 1; i <= static_cast<long>(rate) * seconds; ++i) SleepToTick(start, i, rate);
  const double cpu = ChargedSeconds();
  std::printf("%d wake-ups a second for %d s: %.2f%% of a core, %.1f us a wake-up\n", rate,
              seconds, cpu * 100 / seconds, cpu * 1e6 / (static_cast<double>(rate) * seconds));
  return 0;
}
