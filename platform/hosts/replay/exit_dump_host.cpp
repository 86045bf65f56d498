/*
 * Remembers the last time the wrapped host gave and, when a wait throws ProgramExit, writes the
 * state dump for that time before the exit goes on.
 */
#include "platform/hosts/replay/exit_dump_host.h"

#include <fstream>

#include "platform/kit/kit.h"

namespace kit {

double ExitDumpHost::Now() {
  last_ = Inner().Now();
  return last_;
}

double ExitDumpHost::SleepUntil(const WaitRequest& request, InputState& input) {
  try {
    last_ = Inner().SleepUntil(request, input);
    return last_;
  } catch (const ProgramExit&) {
    std::ofstream out(path_, std::ios::binary);
    // The throw skipped the assignment, so last_ is still the time of the call before.
    if (request.stateDump != nullptr && *request.stateDump) (*request.stateDump)(last_, out);
    if (!out.flush()) Inner().WriteError("cannot write " + path_ + "\n");
    throw;
  }
}

}  // namespace kit
