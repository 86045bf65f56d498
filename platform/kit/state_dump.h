// How a program shows its state to a dump: the headless host's "dump",
// VOLTRANE_DUMP_AT_EXIT and the page's. Every program makes one at its start,
// over the state struct on its own stack:
//
//   const kit::StateDumpWhileRunning dump(kit, [&s](std::ostream& out) { DumpState(s, out); });
//
// and the kit drops it however the program ends, so that no dump reads a
// state that is gone.
#pragma once

#include <utility>

#include "platform/kit/kit.h"

namespace kit {

class StateDumpWhileRunning {
 public:
  StateDumpWhileRunning(Kit& kit, StateDump dump) : kit_(kit) {
    kit_.SetStateDump(std::move(dump));
  }
  ~StateDumpWhileRunning() { kit_.SetStateDump(nullptr); }
  StateDumpWhileRunning(const StateDumpWhileRunning&) = delete;
  StateDumpWhileRunning& operator=(const StateDumpWhileRunning&) = delete;

 private:
  Kit& kit_;
};

}  // namespace kit
