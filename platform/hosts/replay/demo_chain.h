// The chain of programs run on a host wrapped for demos: recorded, replayed,
// and with the state dumped at the end, as the settings ask.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/launch/launcher.h"

namespace kit {

class DemoSink;
class GameFiles;
class Host;
struct Demo;

struct DemoOptions {
  DemoSink* record = nullptr;    // write a demo there (finished at the end)
  const Demo* replay = nullptr;  // or play this one back
  bool followTimes = true;      // a replay sleeps until each recorded time
  bool paceReport = false;      // a replay ends with its frames and time per frame
  std::string dumpAtExit;       // the file for the state at a closed run's end
};

// RunPrograms over host and files and the wrappers the options ask for. A
// replay that diverged ends with status 3.
int RunDemoChain(Host& host, GameFiles& files, std::string_view firstProgram,
                 std::span<const ProgramEntry> programs, const DemoOptions& options);

}  // namespace kit
