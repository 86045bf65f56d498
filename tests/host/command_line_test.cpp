// The built programs' command line and settings file, as a player meets
// them: --help, --version, a bad flag, --save-settings, and which of the
// three places wins, heard in the headless host's capture of the sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;

class CommandLine : public program_run::GameFolderTest {
 protected:
  fs::path SettingsFile() const { return work / "config" / "voltrane" / "voltrane.cfg"; }

  // A program of ROUTINES with these arguments and settings, never on a
  // display, its settings file in the test's own folder.
  program_run::Result Start(std::vector<std::string> arguments,
                            std::map<std::string, std::string> settings = {},
                            const char* program = "start") {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "VOLTRANE_HOST",
                             "VOLTRANE_VOLUME", "VOLTRANE_MUTE", "VOLTRANE_SCRIPT"})
      settings.emplace(name, "");
    settings["XDG_CONFIG_HOME"] = (work / "config").string();
    arguments.insert(arguments.begin(), (gameDir / "ROUTINES" / program).string());
    return program_run::Execute(arguments, program_run::Environment(settings), gameDir, work);
  }

  // The intro, a key, a second of the menu: the sound of the run as the
  // headless host captured it.
  std::vector<int16_t> Heard(std::vector<std::string> arguments,
                             std::map<std::string, std::string> settings = {}) {
    std::ofstream(work / "script.txt") << "wait 2s\ntype x\nwait 1s\n";
    const fs::path wav = work / "heard.wav";
    fs::remove(wav);
    for (const char* flag : {"--host", "headless", "--script"}) arguments.push_back(flag);
    arguments.push_back((work / "script.txt").string());
    arguments.push_back("--audio");
    arguments.push_back(wav.string());
    const program_run::Result run = Start(arguments, settings);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string bytes = program_run::ReadText(wav);
    std::vector<int16_t> samples;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
      samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                             static_cast<uint8_t>(bytes[i + 1]) << 8));
    return samples;
  }
};

TEST_F(CommandLine, HelpAndVersionEndWithoutStartingAnything) {
  for (const char* asks : {"--help", "-h"}) {
    const program_run::Result help = Start({asks});
    EXPECT_EQ(help.status, 0) << asks;
    EXPECT_EQ(help.out.rfind("Usage: voltrane [OPTION]...\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("  --volume N "), std::string::npos);
    EXPECT_EQ(help.err, "") << "no window was looked for";
  }
  const program_run::Result editor = Start({"--help"}, {}, "voledit");
  EXPECT_EQ(editor.out.rfind("Usage: voltrane-editor [OPTION]...\nStarts the level editor.", 0),
            0u)
      << editor.out;
  const program_run::Result version = Start({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "voltrane 1.0.0\n");
}

// A flag that is wrong ends with status 2, the line that says why, and the
// usage; the environment's and the file's say their line alone.
TEST_F(CommandLine, BadFlagsEndWithStatusTwoAndTheUsage) {
  const struct {
    std::vector<std::string> arguments;
    const char* line;
  } cases[] = {
      {{"--volume", "200"}, "--volume must be a whole number from 0 to 100, got '200'"},
      {{"--volume", "080", "--speed=49"}, "--speed must be a whole number from 50 to 100, got '49'"},
      {{"--seed", "00000000001x"},
       "--seed must be a whole number from 0 to 4294967295, got '00000000001x'"},
      {{"--fullscreen=perhaps"},
       "--fullscreen must be 1 or 0 (or yes/no, true/false, on/off), got 'perhaps'"},
      {{"--louder"}, "unknown option '--louder'"},
      {{"--volume"}, "--volume needs a value: a whole number from 0 to 100"},
      {{"game.demo"}, "unexpected argument 'game.demo' (settings are given as --name value)"},
  };
  for (const auto& c : cases) {
    const program_run::Result run = Start(c.arguments);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err.rfind(std::string(c.line) + "\n\nUsage: voltrane [OPTION]...\n", 0), 0u)
        << run.err;
    EXPECT_EQ(run.out, "");
  }
  const program_run::Result variable = Start({}, {{"VOLTRANE_VOLUME", "loud"}});
  EXPECT_EQ(variable.status, 2);
  EXPECT_EQ(variable.err, "VOLTRANE_VOLUME must be a whole number from 0 to 100, got 'loud'\n");
  fs::create_directories(SettingsFile().parent_path());
  std::ofstream(SettingsFile()) << "# mine\nvolume = 1e2\n";
  const program_run::Result file = Start({"--volume", "50"});
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.err, SettingsFile().string() +
                          " line 2: volume must be a whole number from 0 to 100, got '1e2'\n");
}

// Written on the first change, with a comment on each setting; read at
// every start after; the environment wins over it, and a flag over both,
// in every program the chain hands over to.
TEST_F(CommandLine, SavedSettingsHoldUntilTheEnvironmentOrAFlagSaysOtherwise) {
  const std::vector<int16_t> full = Heard({});
  ASSERT_GT(full.size(), 22050u * 2);
  int loudest = 0;
  for (const int16_t s : full) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  ASSERT_GT(loudest, 1000) << "the intro's jingle is heard";

  const program_run::Result saved = Start({"--volume", "50", "--save-settings"});
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "Settings written to " + SettingsFile().string() + "\n");
  const std::string text = program_run::ReadText(SettingsFile());
  EXPECT_NE(text.find("\nvolume = 50\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n# mute = off\n"), std::string::npos) << text;

  const std::vector<int16_t> half = Heard({});
  ASSERT_EQ(half.size(), full.size());
  for (size_t i = 0; i < full.size(); ++i) ASSERT_EQ(half[i], full[i] * 50 / 100) << i;
  EXPECT_EQ(Heard({}, {{"VOLTRANE_VOLUME", "100"}}), full);
  const std::vector<int16_t> silent = Heard({"--mute"}, {{"VOLTRANE_VOLUME", "100"}});
  ASSERT_EQ(silent.size(), full.size());
  EXPECT_EQ(silent, std::vector<int16_t>(full.size(), 0));
  EXPECT_EQ(Heard({"--volume=100"}, {{"VOLTRANE_VOLUME", "0"}}), full);
}

}  // namespace
