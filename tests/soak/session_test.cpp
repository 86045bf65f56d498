// A soak game leaves a command line that replays its run exactly, with the
// real programs: for a clean run the same event log (every sound at its
// millisecond) and the same saved level, for a broken rule the state of the
// broken look.
#include "tools/soak/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SoakSession : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(soak::LoadLevels(checks_, GameDir(), error)) << error;
  }
  void TearDown() override { fs::remove_all(Folder()); }

  static fs::path GameDir() { return std::getenv("VOLTRANE_TEST_GAME_DIR"); }
  fs::path Folder() const {
    return fs::path(testing::TempDir()) / ("voltrane_soak_" + std::to_string(getpid()));
  }

  soak::SessionResult Play(uint64_t seed, double minutes, const soak::Checks& checks) {
    fs::remove_all(Folder());
    soak::SessionSetup s;
    s.seed = seed;
    s.minutes = minutes;
    s.gameDir = GameDir();
    s.folder = Folder();
    s.checks = checks;
    return soak::RunSession(s);
  }

  // Runs the command line the session left, logging to log.
  void Replay(const fs::path& log) const {
    std::string command = ReadAll(Folder() / soak::kReplayFile);
    ASSERT_FALSE(command.empty());
    const size_t host = command.find("VOLTRANE_HOST=");
    ASSERT_NE(host, std::string::npos) << command;
    command.insert(host, "VOLTRANE_LOG=" + log.string() + " ");
    command.pop_back();  // the line end
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
  }

  soak::Checks checks_;
};

TEST_F(SoakSession, ACleanRunReplaysToTheSameLogAndLevel) {
  // One game of each kind: the chain on the built levels, the chain on short
  // levels of its own, the editor.
  std::set<std::pair<bool, bool>> seen;
  for (uint64_t seed = 1; seed < 80 && seen.size() < 3; ++seed) {
    const soak::SessionResult r = Play(seed, 0.5, checks_);
    ASSERT_EQ(r.broken, "") << "seed " << seed;
    if (!seen.insert({r.editor, r.ownLevels}).second) continue;
    const int last = r.stats.runs;
    const std::string log = ReadAll(Folder() / ("log-" + std::to_string(last) + ".txt"));
    const std::string saved = ReadAll(Folder() / "level.dat");
    Replay(Folder() / "replayed.log");
    EXPECT_EQ(ReadAll(Folder() / "replayed.log"), log) << "seed " << seed;
    EXPECT_EQ(ReadAll(Folder() / "level.dat"), saved) << "seed " << seed;
    if (r.editor) {
      EXPECT_EQ(r.stats.savesChecked, r.stats.runs) << "every editor run saves at its end";
    } else {
      EXPECT_GE(r.stats.games, 1) << "the tester starts a game from the menu";
    }
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SoakSession, ABrokenRuleStopsTheRunAndItsReplayEndsOnTheBrokenLook) {
  // Level 1 as the checks know it holds no brick, so the first look at the
  // game breaks the bricks rule.
  soak::Checks wrongLevel = checks_;
  wrongLevel.levels[1].fill(0);
  soak::SessionResult r;
  uint64_t seed = 1;
  for (; seed < 20; ++seed) {
    r = Play(seed, 0.5, wrongLevel);
    if (!r.editor && !r.ownLevels) break;
  }
  ASSERT_NE(r.broken.find("bricks do not belong to level 1"), std::string::npos) << r.broken;
  EXPECT_EQ(ReadAll(Folder() / soak::kFailureFile).substr(0, r.broken.size()), r.broken);

  const std::string dumps = ReadAll(Folder() / "dumps.txt");
  const size_t mark = dumps.rfind(" s, broken:\n");
  ASSERT_NE(mark, std::string::npos);
  const std::string brokenLook = dumps.substr(mark + 12);
  Replay(Folder() / "replayed.log");
  EXPECT_EQ(ReadAll(Folder() / "state.txt"), brokenLook) << "seed " << seed;
}

}  // namespace
