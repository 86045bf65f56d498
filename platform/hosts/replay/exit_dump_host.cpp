#include "platform/hosts/replay/exit_dump_host.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/host/quoted_text.h"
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
    errno = 0;
    std::ofstream out(path_, std::ios::binary);
    if (request.stateDump != nullptr && *request.stateDump) (*request.stateDump)(last_, out);
    if (!out.flush()) {
      const char* reason = errno != 0 ? std::strerror(errno) : "not written";
      Inner().WriteError(CannotWriteLine(path_, reason));
    }
    throw;
  }
}

}  // namespace kit
