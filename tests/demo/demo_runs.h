// The real programs on the headless host, recorded and replayed in this
// process, in a scratch copy of the built game folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/hosts/headless/headless.h"
#include "tests/host/program_run.h"

namespace demo_test {

// The built game folder, VOLTRANE_TEST_GAME_DIR; empty when it is not set.
std::filesystem::path BuiltGame();

// A folder of this process's own, empty at the start and removed at the end.
class WorkFolder {
 public:
  explicit WorkFolder(std::string_view name);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// DATA and settings.cfg of VOLTRANE_TEST_GAME_DIR, and stand-ins in ROUTINES
// (a hand-over only asks whether the program exists). A save that fails is
// kept in its folder "kept".
class ScratchGame {
 public:
  explicit ScratchGame(std::string_view name);

  const std::filesystem::path& Root() const { return folder_.Path(); }
  std::filesystem::path Path(std::string_view relative) const { return Root() / relative; }

 private:
  WorkFolder folder_;
};

struct DemoRun {
  kit::HeadlessResult result;  // its status is the run's
  std::string demo;            // what the recorder wrote
  std::string audio;           // the mixed sound, as a WAV file
};

// A run of first (and its hand-overs) through script; with record, the
// recorder writes its demo.
DemoRun Play(const ScratchGame& game, std::string_view first, const std::string& script,
             bool record);
// The demo played back, the script looking on; a demo that cannot be read
// gives status 2 with the reason in errorOut.
DemoRun Replay(const ScratchGame& game, std::string_view first, const std::string& demo,
               const std::string& script = "");

// demo replayed by the built voltrane of game on the headless host, in a
// process of its own started in game; the state it dumped at its end (a
// file in work) and its run.
struct HeadlessReplay {
  program_run::Result run;
  std::string finalDump;
};
HeadlessReplay ReplayHeadless(const std::filesystem::path& game, const std::filesystem::path& demo,
                              const std::filesystem::path& work);

std::string GoldenScript(std::string_view name);  // tests/golden/scripts/NAME

// Why two runs differ in log, dumps, shots, text or sound; "" when they do not.
std::string Difference(const DemoRun& a, const DemoRun& b);

}  // namespace demo_test
