// The chain of programs run on a host wrapped for demos: recorded, replayed,
// and with the state dumped at the end, as the settings ask.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/launch/launcher.h"

namespace kit {

class Host;
struct Demo;

struct DemoOptions {
  int recordFd = -1;            // write a demo there (closed at the end)
  const Demo* replay = nullptr;  // or play this one back
  bool followTimes = true;      // a replay sleeps until each recorded time
  bool paceReport = false;      // a replay ends with its frames and time per frame
  std::string dumpAtExit;       // the file for the state at a closed run's end
};

// RunPrograms over host and the wrappers the options ask for. A replay that
// diverged ends with status 3.
int RunDemoChain(Host& host, std::string_view firstProgram, std::span<const ProgramEntry> programs,
                 const DemoOptions& options);

}  // namespace kit
