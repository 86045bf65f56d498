// soak: plays many random headless games and checks, all along, what must
// always hold. Usage:
//
//   soak [--games N] [--minutes M] [--jobs J] [--seed S] [--game DIR] [--out DIR] [--timeout SECONDS]
//
// Game i plays seed S + i (S is 1 by default), so `--seed 1234 --games 1`
// plays game 1234 again. A failure keeps its folder under --out with the
// scripts, dumps and logs, and prints the command line that replays it.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/soak/pool.h"

namespace {

// The CPUs this process may run on (taskset, a container's limit), not all
// those online.
int UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

bool Number(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == 0 && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  soak::PoolSetup p;
  p.gameDir = VOLTRANE_GAME_DIR;
  p.jobs = UsableCpus();
  double timeout = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    double number = 0;
    const bool isNumber = value != nullptr && Number(value, number);
    if (flag == "--games" && isNumber) {
      p.games = static_cast<int>(number);
    } else if (flag == "--minutes" && isNumber && number > 0) {
      p.minutes = number;
    } else if (flag == "--jobs" && isNumber && number >= 1) {
      p.jobs = static_cast<int>(number);
    } else if (flag == "--seed" && isNumber) {
      p.firstSeed = static_cast<uint64_t>(number);
    } else if (flag == "--timeout" && isNumber && number > 0) {
      timeout = number;
    } else if (flag == "--game" && value != nullptr) {
      p.gameDir = value;
    } else if (flag == "--out" && value != nullptr) {
      p.outDir = value;
    } else {
      std::cerr << "usage: soak [--games N] [--minutes M] [--jobs J] [--seed S] [--game DIR] [--out DIR] "
                   "[--timeout SECONDS]\n";
      return 2;
    }
    ++i;
  }
  if (p.outDir.empty()) p.outDir = p.gameDir.parent_path() / "soak";
  // Generous: a sanitizer build plays a virtual minute in a few seconds.
  p.timeoutSeconds = timeout > 0 ? timeout : 60 + 30 * p.minutes;
  return soak::RunPool(p);
}
