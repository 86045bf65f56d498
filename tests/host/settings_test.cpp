// The settings from their three places: the table, the command line, the
// settings file and the environment, and which wins.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/launch/command_line.h"
#include "platform/launch/host_choice.h"
#include "platform/launch/read_settings.h"
#include "platform/launch/setting_table.h"
#include "platform/launch/settings_file.h"

namespace {

using Environment = std::map<std::string, std::string>;

// What one reading gives: the fault says which place was refused, kNone if none was, and the error
// holds the message for it.
struct Read {
  kit::SettingFault fault = kit::SettingFault::kNone;
  kit::Settings settings;
  std::string error;
};

// Reads settings from three places that exist only in the test. The file's text is handed over
// directly, so the path serves for the labels and messages and need not exist on disk.
Read FromSources(const std::string& file, const Environment& environment,
                 std::vector<std::pair<std::string, std::string>> flags) {
  kit::SettingSources sources;
  sources.filePath = "/home/me/.config/voltrane/voltrane.cfg";
  sources.fileText = file;
  // Answers as getenv does, with null for a name that is not there. The map is held by reference
  // and the returned text belongs to it, so the map must outlive the reading; a temporary passed
  // by a caller lives until the end of the full expression, which is long enough.
  sources.environment = [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found != environment.end() ? found->second.c_str() : nullptr;
  };
  sources.flags = std::move(flags);
  Read read;
  read.fault = kit::ReadSettings(sources, read.settings, read.error);
  return read;
}

// One name in three places, and the order they win in: flag, environment, file.
TEST(Settings, AFlagWinsOverTheEnvironmentAndTheEnvironmentOverTheFile) {
  // The label tells the user where the winning value came from, so it has to change along with the
  // value. With no place giving the volume, the default 100 stands and the label falls back to the
  // variable's name.
  const struct {
    const char* file;
    const char* variable;  // VOLTRANE_VOLUME, "" unset
    const char* flag;      // --volume, "" none
    int volume;
    const char* label;
  } cases[] = {
      {"", "", "", 100, "VOLTRANE_VOLUME"},
      {"volume = 30\n", "", "", 30, "/home/me/.config/voltrane/voltrane.cfg line 1: volume"},
      {"volume = 30\n", "60", "", 60, "VOLTRANE_VOLUME"},
      {"volume = 30\n", "60", "90", 90, "--volume"},
      {"", "60", "90", 90, "--volume"},
      {"volume = 30\n", "", "90", 90, "--volume"},
      // Set but empty is unset: the file's value stands.
      {"volume = 30\n", "", "", 30, "/home/me/.config/voltrane/voltrane.cfg line 1: volume"},
  };
  for (const auto& c : cases) {
    Environment environment;
    if (c.variable[0] != 0) environment["VOLTRANE_VOLUME"] = c.variable;
    std::vector<std::pair<std::string, std::string>> flags;
    // An empty value on the command line is still a value given, and would be refused, so a row
    // without a flag must leave it out of the list.
    if (c.flag[0] != 0) flags.emplace_back("volume", c.flag);
    const Read read = FromSources(c.file, environment, flags);
    // An assertion, since the settings mean nothing after a refused reading.
    ASSERT_EQ(read.fault, kit::SettingFault::kNone) << read.error;
    EXPECT_EQ(read.settings.player.volume, c.volume) << c.file << c.variable << c.flag;
    EXPECT_EQ(read.settings.Label("volume"), c.label);
  }
}

// The spellings vary on purpose: spaces around the equals sign or none, a comment after a value, a
// capital in Yes, and on, off and true for switches. No name is given in two places, so nothing
// here depends on which place wins.
TEST(Settings, EveryPlaceReadsEverySettingOfItsKind) {
  const Read read = FromSources(
      "# mine\n\nvolume=0\n  mute = Yes  # quiet\nscale = 5\nfullscreen = on\n"
      "mouse-speed = 2.5\npause-when-away = off\nspeed = 50\nsafe-brick-colours = true\n",
      {{"VOLTRANE_SEED", "0000000009"}, {"VOLTRANE_CLOCK", "08:30:00"},
       {"VOLTRANE_HOST", "headless"}, {"VOLTRANE_REPLAY_PACE", "max"},
       {"VOLTRANE_REPLAY", "/tmp/b.demo"}, {"VOLTRANE_SET", "mine"}},
      {{"record", "/tmp/a.demo"}, {"dump-at-exit", "/tmp/d.txt"}, {"trace", "/tmp/t"},
       {"levels", "/tmp/levels"}});
  ASSERT_EQ(read.fault, kit::SettingFault::kNone) << read.error;
  const kit::Settings& s = read.settings;
  EXPECT_EQ(s.player.volume, 0);
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.Volume(), 0);
  EXPECT_EQ(s.scale, 5);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_DOUBLE_EQ(s.player.mouseSpeed, 2.5);
  EXPECT_FALSE(s.player.pauseWhenAway);
  EXPECT_EQ(s.player.speed, 50);
  EXPECT_TRUE(s.player.safeBrickColours);
  // Leading zeros do not make the number octal, in which 9 would not be a digit.
  EXPECT_EQ(s.seed, 9u);
  EXPECT_EQ(s.clock, "08:30:00");
  EXPECT_EQ(s.host, "headless");
  EXPECT_EQ(s.replayPace, "max");
  EXPECT_EQ(s.record, "/tmp/a.demo");
  EXPECT_EQ(s.dumpAtExit, "/tmp/d.txt");
  EXPECT_EQ(s.trace, "/tmp/t");
  EXPECT_EQ(s.replay, "/tmp/b.demo");
  EXPECT_EQ(s.Label("watch"), "VOLTRANE_REPLAY");  // --watch's variable keeps its old name
  EXPECT_EQ(s.set, "mine");
  EXPECT_EQ(s.levels, "/tmp/levels");
}

// A value that is not allowed is refused where it is given, even where a
// later place would win over it; the line names the place.
TEST(Settings, ABadValueIsRefusedWhereverItStands) {
  const struct {
    const char* file;
    Environment environment;
    std::vector<std::pair<std::string, std::string>> flags;
    // Tells the three places apart: kFile, kEnvironment or kFlag.
    kit::SettingFault fault;
    const char* error;
  } cases[] = {
      {"volume = 101\n",
       {},
       {{"volume", "50"}},
       kit::SettingFault::kFile,
       "/home/me/.config/voltrane/voltrane.cfg line 1: volume must be a whole number from 0 to "
       "100, got '101'"},
      {"\n# x\nloud = 3\n",
       {},
       {},
       kit::SettingFault::kFile,
       "/home/me/.config/voltrane/voltrane.cfg line 3: unknown setting 'loud'"},
      {"volume 80\n",
       {},
       {},
       kit::SettingFault::kFile,
       "/home/me/.config/voltrane/voltrane.cfg line 1: not a setting (write it as name = "
       "value), got 'volume 80'"},
      {"record = /tmp/x.demo\n",
       {},
       {},
       kit::SettingFault::kFile,
       "/home/me/.config/voltrane/voltrane.cfg line 1: record is a setting of one run, not of "
       "the file: give it as --record or VOLTRANE_RECORD"},
      {"volume =\n",
       {},
       {},
       kit::SettingFault::kFile,
       "/home/me/.config/voltrane/voltrane.cfg line 1: volume must be a whole number from 0 to "
       "100, got ''"},
      {"",
       {{"VOLTRANE_SPEED", "49"}},
       {{"speed", "80"}},
       kit::SettingFault::kEnvironment,
       "VOLTRANE_SPEED must be a whole number from 50 to 100, got '49'"},
      {"",
       {{"VOLTRANE_SEED", "00000000001x"}},
       {},
       kit::SettingFault::kEnvironment,
       "VOLTRANE_SEED must be a whole number from 0 to 4294967295, got '00000000001x'"},
      {"",
       {{"VOLTRANE_CLOCK", "4294967308:00:00"}},
       {},
       kit::SettingFault::kEnvironment,
       "VOLTRANE_CLOCK must be a time of day HH:MM:SS, got '4294967308:00:00'"},
      {"",
       {{"VOLTRANE_MUTE", "maybe"}},
       {},
       kit::SettingFault::kEnvironment,
       "VOLTRANE_MUTE must be 1 or 0 (or yes/no, true/false, on/off), got 'maybe'"},
      {"",
       {},
       {{"mouse-speed", "1e3"}},
       kit::SettingFault::kFlag,
       "--mouse-speed must be a number above 0 and at most 100, got '1e3'"},
      {"",
       {},
       {{"script", ""}},
       kit::SettingFault::kFlag,
       "--script must be the path of a file, got ''"},
      {"",
       {},
       {{"set", "../other"}},
       kit::SettingFault::kFlag,
       "--set must be the name of a folder (no '/'), got '../other'"},
      {"",
       {{"VOLTRANE_SET", ".."}},
       {},
       kit::SettingFault::kEnvironment,
       "VOLTRANE_SET must be the name of a folder (no '/'), got '..'"},
      {"set = mine\n",
       {},
       {},
       kit::SettingFault::kFile,
       "/home/me/.config/voltrane/voltrane.cfg line 1: set is a setting of one run, not of the "
       "file: give it as --set or VOLTRANE_SET"},
      {"watch = a.demo\n",
       {},
       {},
       kit::SettingFault::kFile,
       "/home/me/.config/voltrane/voltrane.cfg line 1: watch is a setting of one run, not of the "
       "file: give it as --watch or VOLTRANE_REPLAY"},
  };
  for (const auto& c : cases) {
    const Read read = FromSources(c.file, c.environment, c.flags);
    EXPECT_EQ(read.fault, c.fault) << c.error;
    // Compared whole, so a change to the wording, the range or the label in a message has to be
    // made here too.
    EXPECT_EQ(read.error, c.error);
  }
}

// A flag that takes a value takes the next argument whatever it looks like, so --record followed
// by --help records to a file named --help and asks for no help. A switch never takes the next
// argument: --mute alone means on, and the off after it is a stray argument. Only the form
// --mute=off can turn it off.
TEST(Settings, TheCommandLineGivesFlagsAndAsksForHelpVersionOrASave) {
  const struct {
    std::vector<const char*> arguments;
    // False when the line itself cannot be read, as with an unknown name or a missing value.
    bool ok;
    std::vector<std::pair<std::string, std::string>> flags;
    const char* error;
  } cases[] = {
      {{"--volume", "80", "--mute", "--speed=75", "--fullscreen=off"},
       true,
       {{"volume", "80"}, {"mute", "on"}, {"speed", "75"}, {"fullscreen", "off"}},
       ""},
      // A value is not checked here, but where every setting's is.
      {{"--volume", "loud"}, true, {{"volume", "loud"}}, ""},
      {{"--volume=", "--record", "--help"}, true, {{"volume", ""}, {"record", "--help"}}, ""},
      {{"--volume"}, false, {}, "--volume needs a value: a whole number from 0 to 100"},
      {{"--loud"}, false, {}, "unknown option '--loud'"},
      {{"--loud=3"}, false, {}, "unknown option '--loud'"},
      {{"-v"}, false, {}, "unknown option '-v'"},
      {{"--mute", "off"}, false, {},
       "unexpected argument 'off' (settings are given as --name value)"},
      {{"game.demo"}, false, {},
       "unexpected argument 'game.demo' (settings are given as --name value)"},
  };
  for (const auto& c : cases) {
    kit::CommandLine line;
    std::string error;
    EXPECT_EQ(kit::ParseCommandLine(c.arguments, line, error), c.ok) << error;
    EXPECT_EQ(error, c.error);
    // After a failure the flags are left unchecked, as the parser may already have stored some.
    if (c.ok) {
      EXPECT_EQ(line.flags, c.flags);
    }
  }
  kit::CommandLine line;
  std::string error;
  // These may be combined in one line, and none of them takes a value.
  const std::vector<const char*> asks = {"--help", "--version", "--save-settings", "-h"};
  ASSERT_TRUE(kit::ParseCommandLine(asks, line, error));
  EXPECT_TRUE(line.help && line.version && line.saveSettings);
}

// The usage names every flag of the table with what it takes, and the
// settings file.
TEST(Settings, TheUsageListsEverySetting) {
  const std::string usage = kit::Usage("voltrane", "Starts the intro.");
  // rfind from position 0 can match only at the very start, so this checks the prefix without
  // searching the rest.
  EXPECT_EQ(usage.rfind("Usage: voltrane [OPTION]...\nStarts the intro.\n", 0), 0u) << usage;
  // Walks the table itself, so a setting added there is checked here without a change to the test.
  for (const kit::SettingRow& row : kit::SettingTable()) {
    // A switch is shown as "  --mute[=on|off]", any other flag with a space and the row's own word
    // for its value.
    const std::string flag = "  --" + std::string(row.name) +
                             (row.IsSwitch() ? "[=on|off]" : " " + std::string(row.value));
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
  for (const char* other : {"--save-settings", "--help", "--version", "voltrane.cfg"})
    EXPECT_NE(usage.find(other), std::string::npos) << other;
  // Each line may have at most 79 bytes, which keeps it within an 80-column terminal. The search
  // restarts just after each newline; text after the last newline would not be measured.
  size_t start = 0;
  for (size_t end = usage.find('\n'); end != std::string::npos; end = usage.find('\n', start)) {
    EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
    start = end + 1;
  }
}

// What --save-settings writes reads back as the same settings, with a
// comment on each and the defaults left commented out.
TEST(Settings, TheSavedFileReadsBackAsTheSettingsItWasWrittenFrom) {
  // One value or more from each place, to show that the file is written from the settings that won
  // and not from the old file.
  const Read given =
      FromSources("scale = 2\n", {{"VOLTRANE_VOLUME", "40"}, {"VOLTRANE_SEED", "5"}},
                  {{"safe-brick-colours", "on"}, {"mouse-speed", "0.5"}});
  ASSERT_EQ(given.fault, kit::SettingFault::kNone) << given.error;
  const std::string text = kit::SettingsFileText(given.settings);
  // The newline in front ties the match to the start of a line, so a commented-out "# volume = 40"
  // would not pass.
  EXPECT_NE(text.find("\nvolume = 40\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n# mute = off\n"), std::string::npos) << text;
  EXPECT_NE(text.find("# loudness of the sound"), std::string::npos) << text;
  // Looks for the bare word, so even a comment in the file that mentioned seed would fail this.
  EXPECT_EQ(text.find("seed"), std::string::npos) << "a run's setting stays out of the file";
  const Read back = FromSources(text, {}, {});
  ASSERT_EQ(back.fault, kit::SettingFault::kNone) << back.error;
  EXPECT_EQ(back.settings.player.volume, 40);
  EXPECT_EQ(back.settings.scale, 2);
  EXPECT_TRUE(back.settings.player.safeBrickColours);
  EXPECT_DOUBLE_EQ(back.settings.player.mouseSpeed, 0.5);
  // The 5 from the environment was not saved, so the reading falls back to the default seed.
  EXPECT_EQ(back.settings.seed, 1u);
  // Writing what was read gives the same bytes, so saving again and again does not change the
  // file.
  EXPECT_EQ(kit::SettingsFileText(back.settings), text);
}

TEST(Settings, TheFileIsInTheXdgConfigFolder) {
  EXPECT_EQ(kit::SettingsFilePath("/x/config", "/home/me"), "/x/config/voltrane/voltrane.cfg");
  EXPECT_EQ(kit::SettingsFilePath(nullptr, "/home/me"), "/home/me/.config/voltrane/voltrane.cfg");
  EXPECT_EQ(kit::SettingsFilePath("relative", "/home/me"),
            "/home/me/.config/voltrane/voltrane.cfg");
  EXPECT_EQ(kit::SettingsFilePath("", "relative"), "");
  std::string text, error;
  // A file that does not exist is no error and reads as empty text, as on a first start. Something
  // that is there but is not a plain file, such as the folder / below, is an error.
  EXPECT_TRUE(kit::ReadSettingsFile("/nonexistent/voltrane.cfg", text, error)) << error;
  EXPECT_EQ(text, "");
  EXPECT_FALSE(kit::ReadSettingsFile("/", text, error));
  EXPECT_EQ(error, "The settings file / cannot be read (not a plain file)");
}

// The page's address holds its settings; names it does not know are someone
// else's and stay unread.
TEST(Settings, ThePageTakesItsSettingsFromItsAddress) {
  kit::Settings settings;
  std::string error;
  // A bare name such as mute switches it on, as on the command line. Both utm_source and scale are
  // passed over without an error, though scale is a setting elsewhere.
  ASSERT_TRUE(kit::ReadPageSettings("volume=60&mute&speed=75&utm_source=x&scale=9", settings,
                                    error))
      << error;
  EXPECT_EQ(settings.player.volume, 60);
  EXPECT_TRUE(settings.mute);
  EXPECT_EQ(settings.player.speed, 75);
  EXPECT_EQ(settings.scale, 0) << "the window's size is no setting of the page";
  // Passing over unknown names does not extend to bad values: a setting the page does know is
  // still refused, and the message has the bare name, without dashes.
  EXPECT_FALSE(kit::ReadPageSettings("pause-when-away=later", settings, error));
  EXPECT_EQ(error, "pause-when-away must be 1 or 0 (or yes/no, true/false, on/off), got 'later'");
  EXPECT_TRUE(kit::ReadPageSettings("", settings, error));
}

// The host's name is checked against the host table, which writes the
// message with the label of the place it was given.
TEST(HostChoice, AHostOfNoOtherNameIsRefusedWithTheTablesNames) {
  std::string error;
  // The result is null for an unknown name, so this must stop the test before the next line reads
  // through the pointer.
  ASSERT_NE(kit::ChooseHost("headless", "--host", error), nullptr);
  EXPECT_EQ(kit::ChooseHost("headless", "--host", error)->name, "headless");
  // The label plays no part in the choice; it only opens the message, so the same check can serve
  // a flag or a variable.
  EXPECT_EQ(kit::ChooseHost("browser", "--host", error), nullptr);
  EXPECT_EQ(error,
            "--host must be window (a window on the display, the default) or headless (no window "
            "or device: virtual time, input from a script), got 'browser'");
}

}  // namespace

namespace {

TEST(Settings, ThePadsAndTheKeyboardPaddleInTheirThreePlaces) {
  // Only stick-speed is given twice: the variable's 9 is within the range, so it is not refused
  // but loses to the flag's 1.5.
  const Read read = FromSources("pads = off\nstick-dead-zone = 0\n",
                                {{"VOLTRANE_STICK_CURVE", "1"}, {"VOLTRANE_STICK_SPEED", "9"}},
                                {{"stick-speed", "1.5"}, {"keyboard-paddle-speed", "0"}});
  ASSERT_EQ(read.fault, kit::SettingFault::kNone) << read.error;
  const kit::PadOptions& pad = read.settings.player.pad;
  EXPECT_FALSE(pad.pads);
  EXPECT_DOUBLE_EQ(pad.deadZone, 0);
  EXPECT_DOUBLE_EQ(pad.stickCurve, 1);
  EXPECT_DOUBLE_EQ(pad.stickSpeed, 1.5);
  // Zero is allowed for the keyboard paddle but refused for the stick, whose speed must be above
  // 0.
  EXPECT_DOUBLE_EQ(pad.keySpeed, 0);
  // The numbers lie just outside their ranges or on an edge that is left out: 0.95 is over the
  // dead zone's 0.9, 0.5 is under the curve's 1, and 0 is not above 0.
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } bad[] = {
      {"stick-speed", "0", "--stick-speed must be a number above 0 and at most 10, got '0'"},
      {"stick-curve", "0.5", "--stick-curve must be a number from 1 to 4, got '0.5'"},
      {"stick-dead-zone", "0.95", "--stick-dead-zone must be a number from 0 to 0.9, got '0.95'"},
      {"keyboard-paddle-speed", "-1",
       "--keyboard-paddle-speed must be a number from 0 to 10, got '-1'"},
      {"pads", "maybe", "--pads must be 1 or 0 (or yes/no, true/false, on/off), got 'maybe'"},
  };
  for (const auto& b : bad) {
    const Read refused = FromSources("", {}, {{b.name, b.text}});
    EXPECT_EQ(refused.fault, kit::SettingFault::kFlag) << b.name;
    EXPECT_EQ(refused.error, b.error);
  }
  kit::Settings page;
  std::string error;
  // The pad settings can be given in the page's address as well, under the same names as the
  // flags.
  ASSERT_TRUE(kit::ReadPageSettings("stick-speed=2&pads=off", page, error)) << error;
  EXPECT_DOUBLE_EQ(page.player.pad.stickSpeed, 2);
  EXPECT_FALSE(page.player.pad.pads);
}

}  // namespace
