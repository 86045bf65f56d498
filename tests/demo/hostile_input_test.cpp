// Demos, scripts and settings come from outside. Whatever they hold, the
// real programs on the headless host end with a status and a line that names
// the fault; their cost follows the records and lines, not the times these
// name; their memory stays bounded; and nothing on standard error is taken
// by a terminal as a command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <map>
#include <string>

#include "apps/programs.h"
#include "platform/hosts/headless/headless.h"
#include "platform/hosts/headless/script.h"
#include "tests/demo/demo_runs.h"
#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;

// What a terminal would take as commands: set the window's title, clear the screen.
const std::string kTerminalCommands = "\x1b]0;TITLE\x07\x1b[2J";
const std::string kShownCommands = "\\x1B]0;TITLE\\x07\\x1B[2J";

class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(gameDir.empty()) << "VOLTRANE_TEST_GAME_DIR not set"; }

  program_run::Result Start(const std::string& script, std::map<std::string, std::string> settings,
                            const char* program = "start") {
    settings.emplace("DISPLAY", "");
    settings.emplace("WAYLAND_DISPLAY", "");
    return program_run::Run(gameDir / "ROUTINES" / program, gameDir, work, script, settings);
  }

  // The intro with these settings alone: no script or log of the test's own.
  program_run::Result StartWith(std::map<std::string, std::string> settings) {
    settings.emplace("VOLTRANE_HOST", "headless");
    settings.emplace("DISPLAY", "");
    settings.emplace("WAYLAND_DISPLAY", "");
    return program_run::Execute({(gameDir / "ROUTINES" / "start").string()},
                                program_run::Environment(settings), gameDir, work);
  }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(work / name, std::ios::binary) << text;
    return (work / name).string();
  }

  // The intro recorded for a second, up to and with the line that ends text.
  std::string IntroUntil(const std::string& text) {
    const std::string demo = (work / "intro.demo").string();
    const program_run::Result run = Start("wait 1s\n", {{"VOLTRANE_RECORD", demo}});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string recorded = program_run::ReadText(demo);
    const size_t end = recorded.find(text);
    EXPECT_NE(end, std::string::npos) << recorded;
    return recorded.substr(0, end + text.size());
  }

  const fs::path gameDir = demo_test::BuiltGame();
  demo_test::WorkFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  const fs::path& work = folder.Path();
};

std::string Times(int count, const std::string& line) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += line;
  return lines;
}

// The editor's save failing (its level.dat is a folder), recorded in a
// scratch game, with place, the text the demo gives as the save's place.
std::string EditorSaveFailing(const std::string& place) {
  const demo_test::ScratchGame game("HostileEditorSave");
  fs::create_directory(game.Path("level.dat"));
  const std::string demo =
      demo_test::Play(game, "voledit", "wait 200ms\ntype n\nwait 300ms\nkey 1 down\nwait 5t\n", true)
          .demo;
  const size_t line = demo.find("place save level.dat ");
  EXPECT_NE(line, std::string::npos) << demo;
  return demo.substr(0, line) + "place save level.dat " + place +
         demo.substr(demo.find('\n', line));
}

TEST_F(HostileInput, DemosEndWithTheirStatusAndAPlainLine) {
  const std::string intro = IntroUntil("held\n");  // the first wait is line 11
  std::string audioFails = IntroUntil("audio 0\n");
  audioFails.replace(audioFails.size() - 2, 1, "14 %1B]0;TITLE%07%1B[2J");
  const struct {
    const char* what;
    std::string demo;
    const char* program;
    int status;
    std::string error;
  } cases[] = {
      {"a time past a year", intro + "@999999999\n", "start", 2,
       "demo line 11: bad time '@999999999' (a time from 0 to a year, in seconds)\n"},
      {"a wait more than a day late", intro + "86400000001\n", "start", 2,
       "demo line 11: bad time '86400000001' (microseconds late, a day at most)\n"},
      // Mixing every sample of them took hours; now they cost their records.
      {"three hundred waits, each a day late", intro + Times(300, "86400000000\n"), "start", 0,
       ""},
      {"a record of terminal commands", intro + kTerminalCommands + "\n", "start", 2,
       "demo line 11: unknown record '" + kShownCommands + "'\n"},
      {"a record of a million bytes", intro + std::string(1 << 20, 'x') + "\n", "start", 2,
       "demo line 11: unknown record '" + std::string(60, 'x') + "…'\n"},
      {"terminal commands as why the audio device failed", audioFails + "exit 1\n", "start", 1,
       "Failed to reset sound card DSP\n" + kShownCommands + "\n"},
      {"terminal commands as the place of a failed save",
       EditorSaveFailing("%1B]0;TITLE%07%1B[2J"), "voledit", 1,
       "Unable to save level.dat\nFile: " + kShownCommands + "\n"},
  };
  for (const auto& c : cases) {
    const program_run::Result run =
        Start("", {{"VOLTRANE_REPLAY", Write("case.demo", c.demo)}}, c.program);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.err, c.error) << c.what;
    for (const std::string& line : run.log)
      EXPECT_EQ(line.find('\x1b'), std::string::npos) << c.what << ": " << line;
  }
}

TEST_F(HostileInput, ScriptsEndWithTheirStatusAndAPlainLine) {
  const struct {
    const char* what;
    std::string script;
    int status;
    std::string error;
  } cases[] = {
      {"terminal commands", "wait 1s\n" + kTerminalCommands + "\n", 2,
       "script line 2: unknown command '" + kShownCommands + "'\n"},
      {"a word of a million bytes", std::string(1 << 20, 'x') + "\n", 2,
       "script line 1: unknown command '" + std::string(60, 'x') + "…'\n"},
      {"a control character typed", "type a\x07" "b\n", 2, "script line 1: no key types '\\x07'\n"},
      {"terminal commands as a shot's file", "wait 100ms\nshot /nonexistent/" + kTerminalCommands +
                                                 ".png\n",
       0, "cannot write '/nonexistent/" + kShownCommands + ".png'\n"},
  };
  for (const auto& c : cases) {
    const program_run::Result run = Start(c.script, {});
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.err, c.error) << c.what;
  }
}

TEST_F(HostileInput, SettingsAndTheirFilesEndWithStatusTwoAndAPlainLine) {
  ASSERT_TRUE(fs::exists("/dev/zero"));
  ASSERT_TRUE(fs::exists("/dev/full"));
  const struct {
    std::map<std::string, std::string> settings;
    std::string error;
  } cases[] = {
      // Endless files are read up to their limit, not until memory runs out.
      {{{"VOLTRANE_REPLAY", "/dev/zero"}},
       "VOLTRANE_REPLAY must be the path of a readable demo file, got '/dev/zero' (larger than "
       "64 MiB, more than any demo takes)\n"},
      {{{"VOLTRANE_SCRIPT", "/dev/zero"}},
       "VOLTRANE_SCRIPT must be the path of a readable script file, got '/dev/zero' (larger than "
       "16 MiB, more than any script takes)\n"},
      {{{"VOLTRANE_REPLAY_PACE", kTerminalCommands + std::string(100, 'x')}},
       "VOLTRANE_REPLAY_PACE must be recorded or max, got '" + kShownCommands +
           std::string(60 - 23, 'x') + "…'\n"},
      {{{"VOLTRANE_CLOCK", kTerminalCommands}},
       "VOLTRANE_CLOCK must be a time of day HH:MM:SS, got '" + kShownCommands + "'\n"},
      {{{"VOLTRANE_AUDIO", "/dev/full"}},
       "VOLTRANE_AUDIO must name a file that can be written, got '/dev/full' (No space left on "
       "device)\n"},
      {{{"VOLTRANE_LOG", "/nonexistent/" + kTerminalCommands}},
       "VOLTRANE_LOG must name a file that can be written, got '/nonexistent/" + kShownCommands +
           "'\n"},
  };
  for (const auto& c : cases) {
    const program_run::Result run = StartWith(c.settings);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.err, c.error);
  }
}

// The limits hold any real script: one of exactly the largest size is read,
// a byte more is refused.
TEST_F(HostileInput, AScriptOfTheLargestSizeIsRead) {
  std::string script = "wait 1s\n";
  script += std::string(kit::kMostScriptBytes - script.size(), '\n');
  EXPECT_EQ(Start(script, {}).status, 0);
  script += '\n';
  EXPECT_EQ(Start(script, {}).status, 2);
}

// At the WAV format's limit (here set lower) the capture stops with a line,
// its file a whole WAV of what it holds, and the run goes on.
TEST_F(HostileInput, ACaptureStopsAtItsLimitWithALine) {
  kit::HeadlessOptions options;
  options.root = gameDir.string();
  options.script = "wait 3s\n";
  options.audioPath = (work / "limit.wav").string();
  options.mostAudioBytes = 22050 * 2;
  const kit::HeadlessResult run = kit::RunHeadless("start", ChainPrograms(), options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOut, "the sound capture '" + options.audioPath +
                              "' stops at 0:00:01 of the run: a WAV file holds at most 4 GiB\n");
  const std::string wav = program_run::ReadText(options.audioPath);
  ASSERT_EQ(wav.size(), 44u + 22050 * 2);
  const auto size = [&](size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(wav[at + i]);
    return value;
  };
  EXPECT_EQ(size(4), 36u + 22050 * 2);
  EXPECT_EQ(size(40), 22050u * 2);
}

// Memory running out outside a program (here: the commands of a long
// script, under a limit of the test's) ends the run with a line and status
// 1, not an abort.
TEST_F(HostileInput, NoExceptionLeavesTheProgram) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit";
#endif
  std::string script;
  while (script.size() + 5 <= kit::kMostScriptBytes) script += "quit\n";
  const std::string path = Write("quits.txt", script);
  const program_run::Result run = program_run::Execute(
      {"/bin/sh", "-c", "ulimit -v 200000 && exec \"$0\"", (gameDir / "ROUTINES/start").string()},
      program_run::Environment({{"VOLTRANE_HOST", "headless"}, {"VOLTRANE_SCRIPT", path}}),
      gameDir, work);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "The run failed: out of memory\n");
}

// A capture streams to its file: an hour of sound takes no more memory than
// a second of it (it took 160 MB more).
TEST_F(HostileInput, ACaptureTakesNoMemoryForItsLength) {
  const program_run::Result second = Start("wait 1s\n", {{"VOLTRANE_AUDIO", "/dev/null"}});
  const program_run::Result hour = Start("wait 3600s\n", {{"VOLTRANE_AUDIO", "/dev/null"}});
  ASSERT_EQ(second.status, 0) << second.err;
  ASSERT_EQ(hour.status, 0) << hour.err;
  EXPECT_LT(hour.peakKb - second.peakKb, 16 * 1024) << second.peakKb << " KiB and " << hour.peakKb;
}

}  // namespace
