// The floor under any program on a 140 Hz frame timer: a sleeper that only
// wakes at a rate (140 a second by default) for some seconds and prints the
// CPU the kernel charged it (utime + stime, what measure-window reads),
// and that per wake-up. On a virtual machine most of it is the wake-up
// itself, paid whatever the program does once awake.
// Usage: wake_cost [RATE] [SECONDS]
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int rate = argc > 1 ? std::atoi(argv[1]) : 140;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  if (rate <= 0 || seconds <= 0) return 2;
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (long i = 1; i <= static_cast<long>(rate) * seconds; ++i) {
    const long long at = start.tv_sec * 1000000000LL + start.tv_nsec + i * 1000000000LL / rate;
    const timespec until{static_cast<time_t>(at / 1000000000LL), static_cast<long>(at % 1000000000LL)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
  }
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 +
                     usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1e-6;
  std::printf("%d wake-ups a second for %d s: %.2f%% of a core, %.1f us a wake-up\n", rate,
              seconds, cpu * 100 / seconds, cpu * 1e6 / (static_cast<double>(rate) * seconds));
  return 0;
}
