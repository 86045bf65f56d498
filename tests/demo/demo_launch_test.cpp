// The demo settings as a player sets them: the built programs record and
// replay from the environment, refuse a bad demo or setting before the run
// starts (status 2), and end a diverged replay with status 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "tests/demo/demo_runs.h"
#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;

class DemoLaunch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(gameDir.empty()) << "VOLTRANE_TEST_GAME_DIR not set"; }

  // ROUTINES/start (or another program) on the headless host, never with a display.
  program_run::Result Start(const std::string& script, std::map<std::string, std::string> settings,
                            const char* program = "start") {
    settings.emplace("DISPLAY", "");
    settings.emplace("WAYLAND_DISPLAY", "");
    return program_run::Run(gameDir / "ROUTINES" / program, gameDir, work, script, settings);
  }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(work / name, std::ios::binary) << text;
    return (work / name).string();
  }

  const fs::path gameDir = demo_test::BuiltGame();
  demo_test::WorkFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  const fs::path& work = folder.Path();
};

// The intro, a key, the menu, NEW GAME, a launch and a few moves.
const char* const kScript =
    "wait 2s\ntype x\nwait 2s\nmouse 150 50\nwait 10t\nbutton left down\nwait 3t\n"
    "button left up\nwait 2s\nbutton left down\nwait 3t\nbutton left up\nmove 40 0\n"
    "wait 1s\nmove -60 0\nwait 1s\n";

TEST_F(DemoLaunch, RecordedReplayedEditedCutAndDamaged) {
  const std::string demo = (work / "run.demo").string();
  const program_run::Result recorded = Start(kScript, {{"VOLTRANE_RECORD", demo}});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const std::string text = program_run::ReadText(demo);
  ASSERT_NE(text.find("\nprogram voltrane\n"), std::string::npos);

  const program_run::Result replayed =
      Start("", {{"VOLTRANE_REPLAY", demo}, {"VOLTRANE_REPLAY_PACE", "max"}});
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.log, recorded.log);
  // The timing run's figures, on standard error.
  EXPECT_TRUE(std::regex_search(
      replayed.err, std::regex(R"(^replay: [1-9]\d* frames in \d+\.\d{3} s, \d+\.\d\d us per frame\n$)")))
      << replayed.err;
  // Whichever program of the chain plays it, the demo starts where it started.
  EXPECT_EQ(Start("", {{"VOLTRANE_REPLAY", demo}}, "voltrane").log, recorded.log);

  std::string edited = text;
  const size_t check = edited.find("\ncheck 3");
  ASSERT_NE(check, std::string::npos);
  char& digit = edited[edited.find('\n', check + 1) - 1];
  digit = digit == '0' ? '1' : '0';
  const struct {
    const char* what;
    std::string demo;
    int status;
    std::string error;  // the start of standard error
  } cases[] = {
      {"edited", edited, 3, "replay diverged at 3"},
      {"cut short", text.substr(0, text.size() * 2 / 3), 0, ""},
      {"damaged", text.substr(0, check) + "\n12 m1\n" + text.substr(check + 1), 2, "demo line "},
      {"not a demo", kScript, 2,
       "demo line 1: not a demo (a demo starts with 'voltrane-demo 2')\n"},
      {"newer", "voltrane-demo 9\n" + text.substr(text.find('\n') + 1), 2,
       "demo line 1: a demo of version 9, newer than this game reads (2)\n"},
  };
  for (const auto& c : cases) {
    const program_run::Result run = Start("", {{"VOLTRANE_REPLAY", Write("case.demo", c.demo)}});
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << c.what << ": " << run.err;
    // Refused before the run starts: no program ran.
    if (c.status == 2) {
      EXPECT_TRUE(run.log.empty()) << c.what;
    }
  }
}

TEST_F(DemoLaunch, BadSettingsEndBeforeTheRunStarts) {
  const std::string demo = Write("ok.demo", "voltrane-demo 1\nclock 0\nseed 1\n");
  const struct {
    std::map<std::string, std::string> settings;
    std::string error;
  } cases[] = {
      {{{"VOLTRANE_REPLAY", "/nonexistent/x.demo"}},
       "VOLTRANE_REPLAY must be the path of a readable demo file, got '/nonexistent/x.demo' "
       "(No such file or directory)\n"},
      {{{"VOLTRANE_REPLAY", work.string()}},
       "VOLTRANE_REPLAY must be the path of a readable demo file, got '" + work.string() +
           "' (a folder)\n"},
      {{{"VOLTRANE_REPLAY", demo}, {"VOLTRANE_REPLAY_PACE", "fast"}},
       "VOLTRANE_REPLAY_PACE must be recorded or max, got 'fast'\n"},
      {{{"VOLTRANE_REPLAY", demo}, {"VOLTRANE_RECORD", (work / "again.demo").string()}},
       "VOLTRANE_RECORD and VOLTRANE_REPLAY cannot both be set: a replay is not recorded again\n"},
      {{{"VOLTRANE_RECORD", "/nonexistent/x.demo"}},
       "VOLTRANE_RECORD must be a file that can be written, got '/nonexistent/x.demo' "
       "(No such file or directory)\n"},
  };
  for (const auto& c : cases) {
    const program_run::Result run = Start("wait 1s\n", c.settings);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.err, c.error);
    EXPECT_TRUE(run.log.empty()) << c.error;
  }
  EXPECT_FALSE(fs::exists(work / "again.demo"));
}

// A demo that cannot be written on (here: the disk is full) is said once; the
// run itself goes on as it would without a recorder.
TEST_F(DemoLaunch, ADemoThatCannotBeWrittenLeavesTheRunAsItIs) {
  ASSERT_TRUE(fs::exists("/dev/full"));
  const program_run::Result plain = Start(kScript, {});
  const program_run::Result run = Start(kScript, {{"VOLTRANE_RECORD", "/dev/full"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "The demo cannot be written on: No space left on device\n");
  EXPECT_EQ(run.log, plain.log);
}

// Closed from outside (here: the script is over), the run leaves the
// program's state; its replay leaves the same.
TEST_F(DemoLaunch, TheStateAtTheEndIsDumped) {
  const std::string demo = (work / "run.demo").string();
  const std::string recordedDump = (work / "recorded.txt").string();
  ASSERT_EQ(Start(kScript, {{"VOLTRANE_RECORD", demo}, {"VOLTRANE_DUMP_AT_EXIT", recordedDump}})
                .status,
            0);
  const std::string replayDump = (work / "replayed.txt").string();
  ASSERT_EQ(Start("", {{"VOLTRANE_REPLAY", demo}, {"VOLTRANE_DUMP_AT_EXIT", replayDump}}).status,
            0);
  const std::string state = program_run::ReadText(recordedDump);
  EXPECT_NE(state.find("\nballLaunched 1\n"), std::string::npos) << state;
  EXPECT_EQ(program_run::ReadText(replayDump), state);
}

// No sound card, still a game: a recorded game replayed in the window
// without an audio device ends in the state it ends in with one, and on the
// headless host, and the run says once that it plays without sound.
TEST_F(DemoLaunch, AWindowWithoutAnAudioDevicePlaysTheSameGameSilently) {
  const std::string demo = (work / "run.demo").string();
  const program_run::Result recorded = Start(kScript, {{"VOLTRANE_RECORD", demo}});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  // The state at the replay's end, and its standard error.
  const auto replay = [&](const std::string& name, std::map<std::string, std::string> host) {
    const fs::path dump = work / (name + ".txt");
    host.insert({{"VOLTRANE_REPLAY", demo},
                 {"VOLTRANE_REPLAY_PACE", "max"},
                 {"VOLTRANE_DUMP_AT_EXIT", dump.string()},
                 {"WAYLAND_DISPLAY", ""}});
    const program_run::Result run = program_run::Execute(
        {(gameDir / "ROUTINES" / "start").string()}, program_run::Environment(host), gameDir, work);
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    return std::pair{program_run::ReadText(dump), run.err};
  };
  const auto [headless, headlessErr] = replay("headless", {{"VOLTRANE_HOST", "headless"}});
  ASSERT_NE(headless.find("\nballLaunched "), std::string::npos) << headless;
  const std::map<std::string, std::string> window = {{"VOLTRANE_HOST", "window"},
                                                     {"SDL_VIDEODRIVER", "offscreen"}};
  auto with = [&](std::map<std::string, std::string> audio) {
    audio.insert(window.begin(), window.end());
    return audio;
  };
  const auto [sound, soundErr] = replay("sound", with({{"SDL_AUDIODRIVER", "dummy"}}));
  EXPECT_EQ(sound, headless);
  EXPECT_EQ(soundErr.find("sound"), std::string::npos) << soundErr;
  const struct {
    const char* what;
    std::map<std::string, std::string> audio;
  } silent[] = {
      {"no_such_driver", {{"SDL_AUDIODRIVER", "no_such_driver"}}},
      {"unwritable_disk",
       {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent/folder/audio.raw"}}},
  };
  for (const auto& c : silent) {
    const auto [state, err] = replay(c.what, with(c.audio));
    EXPECT_EQ(state, headless) << c.what;
    const std::regex once("^No audio device: [^\n]+; playing without sound\nreplay: [^\n]+\n$");
    EXPECT_TRUE(std::regex_search(err, once)) << c.what << ": " << err;
  }
}

}  // namespace
