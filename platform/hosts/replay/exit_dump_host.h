// A host over another that writes the running program's state dump to a
// file when the run is closed from outside at a wait: the window closed,
// Ctrl+C, the script or the demo over. The state is the program's as its
// last wait returned, so a window run and the replay of its demo write the
// same dump. A program that ends the run itself leaves no state to dump.
#pragma once

#include <string>

#include "platform/hosts/replay/forwarding_host.h"

namespace kit {

class ExitDumpHost : public ForwardingHost {
 public:
  ExitDumpHost(Host& inner, std::string path) : ForwardingHost(inner), path_(std::move(path)) {}

  double Now() override;
  double SleepUntil(const WaitRequest& request, InputState& input) override;

 private:
  std::string path_;
  double last_ = 0;  // the kit's time
};

}  // namespace kit
