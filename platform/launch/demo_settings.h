// The demo settings: record, replay, replay-pace and dump-at-exit.
#pragma once

#include <string>

#include "platform/hosts/replay/demo_chain.h"
#include "platform/hosts/replay/demo_file.h"
#include "platform/launch/setting_table.h"

namespace kit {

struct DemoSettings {
  std::string recordPath;
  std::string recordLabel;  // how a message names where record was given
  bool replaying = false;
  Demo replay;          // read and checked whole
  bool paceMax = false;  // replay-pace max
  std::string dumpAtExit;
};

// False with the line that ends the run before it starts (status 2).
bool ReadDemoSettings(const Settings& settings, DemoSettings& demo, std::string& error);

// The options for the chain; opens the file to record to (once the host is
// up, so that a host that cannot start leaves no empty demo behind). A
// window follows the recorded times unless the pace is max.
bool OpenDemoOptions(const DemoSettings& settings, bool window, DemoOptions& options,
                     std::string& error);

}  // namespace kit
