// What the bare stand-ins for a program on the game's frame timer share: a
// sleep to a tick of a fixed rate counted from a start, and the CPU the
// kernel has charged the process (utime + stime, what measure-window reads).
#pragma once

#include <sys/resource.h>
#include <time.h>

inline void SleepToTick(const timespec& start, long tick, int rate) {
  const long long at = start.tv_sec * 1000000000LL + start.tv_nsec + tick * 1000000000LL / rate;
  const timespec until{static_cast<time_t>(at / 1000000000LL), static_cast<long>(at % 1000000000LL)};
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
}

inline double ChargedSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec * 1e-6;
}
