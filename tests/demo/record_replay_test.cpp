// The real programs recorded on the headless host and played back: the same
// log, dumps, shots, text and sound, across hand-overs; a demo that no longer
// matches the programs or their files stops with status 3, one cut short
// plays as far as it goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/demo/demo_runs.h"
#include "tests/host/program_run.h"

namespace {

using demo_test::DemoRun;
using demo_test::Difference;
using demo_test::ScratchGame;

// The menu, NEW GAME, a ball launched and played with mouse moves, the laser
// button, a pause, Escape back to the menu, and the instructions.
const char* const kChainScript = R"(wait 1s
shot menu.png
mouse 150 50
wait 10t
button left down
wait 3t
button left up
wait 2s
shot game.png
mouse 100 180
button left down
wait 3t
button left up
wait 1s
move 30 0
wait 20t
button right down
wait 20t
button right up
move -50 0
wait 20t
dump playing.txt
type p
wait 1s
shot paused.png
type p
wait 1s
key 1 down
wait 5t
key 1 up
wait 2s
shot menu_again.png
dump menu_again.txt
mouse 150 70
wait 10t
button left down
wait 3t
button left up
wait 1s
shot instructions.png
)";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class RecordReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    plain = demo_test::Play(game, "menu", kChainScript, false);
    recorded = demo_test::Play(game, "menu", kChainScript, true);
    ASSERT_EQ(recorded.result.status, 0) << recorded.result.errorOut;
  }

  ScratchGame game{"chain"};
  DemoRun plain, recorded;
};

TEST_F(RecordReplay, AReplayIsTheRecordedRunAcrossHandOvers) {
  // Recording changes nothing of the run itself.
  EXPECT_EQ(Difference(plain, recorded), "");
  // Menu, game, menu again: the demo covers the whole chain.
  const std::vector<std::string> lines = Lines(recorded.demo);
  std::vector<std::string> programs;
  for (const std::string& line : lines)
    if (line.rfind("program ", 0) == 0) programs.push_back(line);
  EXPECT_EQ(programs, (std::vector<std::string>{"program menu", "program voltrane", "program menu"}));
  EXPECT_EQ(lines.back().rfind("exit 0", 0), 0u);
  EXPECT_EQ(lines[lines.size() - 2].rfind("end ", 0), 0u);

  // With the script looking on, the same shots and dumps; without one, the same log.
  EXPECT_EQ(Difference(recorded, demo_test::Replay(game, "menu", recorded.demo, kChainScript)), "");
  const DemoRun bare = demo_test::Replay(game, "menu", recorded.demo);
  EXPECT_EQ(bare.result.status, 0) << bare.result.errorOut;
  EXPECT_EQ(bare.result.log, recorded.result.log);
  EXPECT_EQ(bare.audio, recorded.audio);
}

TEST_F(RecordReplay, AScriptsInputChangesNothingDuringAReplay) {
  // A script that would play differently: its clicks and keys are dropped.
  std::string other = kChainScript;
  for (size_t at; (at = other.find("mouse 150 50")) != std::string::npos;) other.replace(at, 12, "mouse 150 130");
  other.replace(other.find("key 1 down"), 10, "type qqq");
  const DemoRun run = demo_test::Replay(game, "menu", recorded.demo, other);
  EXPECT_EQ(run.result.status, 0) << run.result.errorOut;
  EXPECT_EQ(run.result.log, recorded.result.log);
  EXPECT_EQ(run.result.dumps, recorded.result.dumps);
}

// Each edit makes the programs see something they did not: the replay stops
// where the screen (or the next record) shows it, naming the moment and the program.
TEST_F(RecordReplay, AnEditedDemoDivergesWithStatusThree) {
  const std::vector<std::string> lines = Lines(recorded.demo);
  struct Edit {
    const char* what;
    std::function<bool(std::vector<std::string>&)> apply;  // false if nothing to edit
  };
  const auto firstWith = [](std::vector<std::string>& ls, const std::string& start) {
    for (std::string& line : ls)
      if (line.rfind(start, 0) == 0) return &line;
    return static_cast<std::string*>(nullptr);
  };
  const Edit edits[] = {
      {"a screen checksum", [&](std::vector<std::string>& ls) {
         std::string* line = firstWith(ls, "check 3");
         if (line == nullptr) return false;
         std::string& hash = *line;
         hash.back() = hash.back() == '0' ? '1' : '0';
         return true;
       }},
      {"the pointer's place", [&](std::vector<std::string>& ls) {
         for (std::string& line : ls) {
           const size_t m = line.find(" m100,");
           if (m != std::string::npos) {
             line.replace(m, 6, " m140,");
             return true;
           }
         }
         return false;
       }},
      {"the seed", [&](std::vector<std::string>& ls) {
         ls[2] = "seed 2";
         return true;
       }},
      {"the launching click dropped", [&](std::vector<std::string>& ls) {
         int seen = 0;
         for (std::string& line : ls) {
           const size_t at = line.find(" L1");
           if (at != std::string::npos && ++seen == 2) {
             line.erase(at, 3);
             for (std::string& rest : ls)
               if (&rest > &line && rest.find(" L0") != std::string::npos) {
                 rest.erase(rest.find(" L0"), 3);
                 break;
               }
             return true;
           }
         }
         return false;
       }},
  };
  const std::regex diverged(R"(^replay diverged at (\d+) ms \(program (menu|voltrane)\)\n.+\n$)");
  for (const Edit& edit : edits) {
    std::vector<std::string> edited = lines;
    ASSERT_TRUE(edit.apply(edited)) << edit.what;
    const DemoRun run = demo_test::Replay(game, "menu", Joined(edited));
    EXPECT_EQ(run.result.status, 3) << edit.what;
    std::smatch match;
    EXPECT_TRUE(std::regex_match(run.result.errorOut, match, diverged))
        << edit.what << ": " << run.result.errorOut;
    EXPECT_EQ(run.result.log.back().substr(run.result.log.back().find(' ')), " exit 3");
  }
  // The checksum's own moment is the one named.
  std::vector<std::string> edited = lines;
  edits[0].apply(edited);
  const DemoRun run = demo_test::Replay(game, "menu", Joined(edited));
  EXPECT_EQ(run.result.errorOut.rfind("replay diverged at 3", 0), 0u) << run.result.errorOut;
}

TEST_F(RecordReplay, ADemoCutShortPlaysToItsLastWholeRecord) {
  const std::string& demo = recorded.demo;
  const size_t cuts[] = {demo.size() / 5, demo.size() / 2, demo.find('\n', demo.size() / 2) + 1,
                         demo.size() * 9 / 10, demo.size() - 1};
  for (const size_t cut : cuts) {
    const DemoRun run = demo_test::Replay(game, "menu", demo.substr(0, cut));
    EXPECT_EQ(run.result.status, 0) << cut << ": " << run.result.errorOut;
    EXPECT_EQ(run.result.errorOut, "") << cut;
    // The same run as far as it goes.
    const std::vector<std::string>& log = run.result.log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().substr(log.back().find(' ')), " exit 0") << cut;
    for (size_t i = 0; i + 1 < log.size(); ++i)
      EXPECT_EQ(log[i], recorded.result.log.at(i)) << cut;
  }
}

TEST_F(RecordReplay, ADataFileThatChangedStopsTheReplay) {
  std::ofstream(game.Path("DATA/SFX/option.wav"), std::ios::binary | std::ios::app) << '\0';
  const DemoRun run = demo_test::Replay(game, "menu", recorded.demo);
  EXPECT_EQ(run.result.status, 3);
  EXPECT_NE(run.result.errorOut.find("replay diverged at 0 ms (program menu)\n"
                                     "DATA\\SFX\\option.wav is not the file the demo was recorded with"),
            std::string::npos)
      << run.result.errorOut;
}

// The editor saves level.dat as the demo was recorded; its replay shows the
// same and leaves the file on disk as it is.
TEST(ReplaySaves, AReplayWritesNoFile) {
  ScratchGame game("editor");
  const std::string script = demo_test::GoldenScript("editor_new.txt");
  ASSERT_FALSE(script.empty());
  const DemoRun recorded = demo_test::Play(game, "voledit", script, true);
  ASSERT_EQ(recorded.result.status, 0) << recorded.result.errorOut;
  ASSERT_NE(recorded.demo.find("\nsave level.dat ok\n"), std::string::npos);
  std::ofstream(game.Path("level.dat"), std::ios::binary) << "mine";
  EXPECT_EQ(Difference(recorded, demo_test::Replay(game, "voledit", recorded.demo, script)), "");
  EXPECT_EQ(program_run::ReadText(game.Path("level.dat")), "mine");
}

}  // namespace

// A demo of the first version, written before the checks' checksum read
// words: the intro, a key and the menu. It still replays, checked with the
// checksum it was written with; a changed check still stops it.
TEST(OlderDemos, AFirstVersionDemoReplaysWithItsOwnChecksum) {
  ScratchGame game{"first_version"};
  const std::string demo = program_run::ReadText(
      std::filesystem::path(std::getenv("VOLTRANE_SOURCE_DIR")) / "tests/demo/fixtures/intro_menu_v1.demo");
  ASSERT_EQ(demo.rfind("voltrane-demo 1\n", 0), 0u);
  const DemoRun run = demo_test::Replay(game, "start", demo);
  EXPECT_EQ(run.result.status, 0) << run.result.errorOut;

  std::vector<std::string> lines = Lines(demo);
  for (std::string& line : lines)
    if (line.rfind("check ", 0) == 0) {
      line.back() = line.back() == '0' ? '1' : '0';
      break;
    }
  const DemoRun edited = demo_test::Replay(game, "start", Joined(lines));
  EXPECT_EQ(edited.result.status, 3) << edited.result.errorOut;
  EXPECT_NE(edited.result.errorOut.find("the screen's checksum is"), std::string::npos)
      << edited.result.errorOut;
}
