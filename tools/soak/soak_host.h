// The headless host under the soak: before the script runs out it asks the
// tester for the next tenth of a second, after a look at the program's
// state that every rule is checked on. The commands it hands on are kept,
// so a plain headless run of that script replays the run exactly.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "tools/soak/checks.h"
#include "tools/soak/tester.h"

namespace soak {

struct Stats {
  int runs = 0;
  int games = 0;  // starts of the game program
  int highestLevel = 0;
  int finalScreens = 0;  // games that reached it
  int savesChecked = 0;
  std::map<std::string, long> msByProgram;  // virtual time spent in each program
  // Virtual time of play with a ball in flight in states a long game brings:
  // "multiball", "short" (paddle), "barrier", "all3" (all three at once),
  // and "follower" (played by the follower).
  std::map<std::string, long> msInPlay;
};

// One run of a program chain: what the host is given, and what it leaves.
struct SoakRun {
  Tester* tester = nullptr;
  Checks* checks = nullptr;
  Stats* stats = nullptr;
  std::ostream* scriptFile = nullptr;  // the script as it grows (kept after a crash)
  std::ostream* dumpsFile = nullptr;   // one look a second
  int endMs = 0;                       // when the tester ends the run
  const level_file::Field* levelFile = nullptr;  // editor: level.dat before the run, if any

  std::string script;   // every command handed on so far
  std::string program;  // the one running
  bool sawFinalScreen = false;  // in this game
  bool quit = false;    // the tester ended the run
  std::vector<std::string> broken;  // rules broken at the look at brokenMs
  int brokenMs = -1;
  std::optional<Look> savedLook;  // editor: the look as Escape went down
};

class SoakHost : public kit::HeadlessHost {
 public:
  SoakHost(const kit::HeadlessOptions& options, SoakRun& run);

  void BeginProgram(std::string_view name) override;
  double SleepUntil(const kit::WaitRequest& request, kit::InputState& input) override;

 private:
  void NextChunk(const kit::WaitRequest& request);
  void Broken(std::vector<std::string> broken, const Look& look);

  SoakRun& run_;
  int nowMs_ = 0;         // the start of the next chunk
  long frames_ = 0;       // frame ticks the programs have waited for
  double scriptEnd_ = 0;  // when the commands handed on run out, summed as the host sums waits
};

}  // namespace soak
