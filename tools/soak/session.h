// One soak game: a session of runs in a folder of its own, for the given
// virtual minutes. Most sessions play the chain (intro, menu, game, and the
// menu again after every game; a run that the menu ends is followed by
// another); one in eight edits levels in the editor, run after run, each
// loading or not the level.dat the last one saved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/soak/checks.h"
#include "tools/soak/soak_host.h"

namespace soak {

struct SessionSetup {
  uint64_t seed = 1;
  double minutes = 20;
  std::filesystem::path gameDir;  // the built game folder
  std::filesystem::path folder;   // made for the session; it keeps what a failure needs
  Checks checks;                  // with the game folder's levels loaded
};

struct SessionResult {
  std::string broken;  // what broke, empty when everything held
  std::string replay;  // the command line that replays the broken run
  bool editor = false;     // the session edited levels
  bool ownLevels = false;  // it played short levels of its own
  Stats stats;
};

SessionResult RunSession(SessionSetup setup);

// Files of the session folder.
inline constexpr const char* kReplayFile = "replay.sh";
inline constexpr const char* kFailureFile = "failure.txt";

}  // namespace soak
