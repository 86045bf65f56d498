#include "fuzz/fuzz_host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kit/kit_access.h"

namespace fuzz {

void FuzzHost::Restart() {
  now_ = 0;
  sleepsLeft_ = kDefaultSleeps;
}

double FuzzHost::SleepUntil(const kit::WaitRequest& request, kit::InputState&) {
  if (--sleepsLeft_ < 0) throw kit::ProgramExit{"", 0};
  if (request.deadline > now_) now_ = request.deadline;
  return now_;
}

Session StartSession(int layers, int soundSlots) {
  static FuzzHost host;
  static kit::MemoryGameFiles files;
  static kit::Kit kit(host, files);
  kit.KitStop();
  host.Restart();
  files = kit::MemoryGameFiles();
  // The kit's clock is the host's as of the last wait.
  kit::KitAccess::Machine(kit).now = host.Now();
  kit::KitAccess::Machine(kit).rng = kit::SeedState(host.Seed());
  if (kit.KitStart(layers, soundSlots, 0) != 0) {
    std::fputs("fuzz: the kit does not start\n", stderr);
    std::abort();
  }
  return {host, files, kit};
}

}  // namespace fuzz
