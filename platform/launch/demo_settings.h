// The demo settings from the environment: VOLTRANE_RECORD, VOLTRANE_REPLAY,
// VOLTRANE_REPLAY_PACE and VOLTRANE_DUMP_AT_EXIT.
#pragma once

#include <string>

#include "platform/hosts/replay/demo_chain.h"
#include "platform/hosts/replay/demo_file.h"

namespace kit {

struct DemoSettings {
  std::string recordPath;
  bool replaying = false;
  Demo replay;          // read and checked whole
  bool paceMax = false;  // VOLTRANE_REPLAY_PACE=max
  std::string dumpAtExit;
};

// False with the line that ends the run before it starts (status 2).
bool ReadDemoSettings(DemoSettings& settings, std::string& error);

// The options for the chain; opens the file to record to (once the host is
// up, so that a host that cannot start leaves no empty demo behind). A
// window follows the recorded times unless the pace is max.
bool OpenDemoOptions(const DemoSettings& settings, bool window, DemoOptions& options,
                     std::string& error);

}  // namespace kit
