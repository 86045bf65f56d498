// The whole game program on the headless host, driven by scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "game/game.h"
#include "platform/hosts/headless/headless.h"
#include "tests/game/game_folder.h"

namespace game_test {
namespace {

// Reads lines of a name, one space and a value. The value keeps its own spaces, since only the
// first character after the name is dropped; that character must be there, because substr(1)
// throws on an empty rest. A repeated name keeps its last value.
std::map<std::string, std::string> ParseDump(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  std::string name, value;
  while (in >> name && std::getline(in, value)) values[name] = value.substr(1);
  return values;
}

struct GameRun {
  kit::HeadlessResult result;

  // A missing dump fails the test but still returns an empty map, so the caller's lookups give
  // empty strings instead of stopping the run.
  std::map<std::string, std::string> Dump(const std::string& file) const {
    const auto it = result.dumps.find(file);
    EXPECT_NE(it, result.dumps.end()) << "no dump " << file;
    return it == result.dumps.end() ? std::map<std::string, std::string>{} : ParseDump(it->second);
  }
  // Times (ms) of "sound SLOT VOICE".
  std::vector<int> SoundTimes(int slot, int voice) const {
    return Times("sound " + std::to_string(slot) + " " + std::to_string(voice));
  }
  // Times (ms) of the log lines whose event is exactly this.
  std::vector<int> Times(std::string_view event) const {
    std::vector<int> times;
    for (const std::string& line : result.log) {
      const auto space = line.find(' ');
      // Log lines are the time, a space and the event. The rest must match in full, so "sound 1 2"
      // doesn't also count "sound 1 20".
      if (space != std::string::npos && line.substr(space + 1) == event) {
        times.push_back(std::stoi(line.substr(0, space)));
      }
    }
    return times;
  }
  // The lines the run put on the text screen.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const std::string& line : result.log) {
      const auto kind = line.find(' ');
      // In "12 text File not found" the first space is at 2, so the message starts at 2 + 6 = 8.
      if (line.compare(kind, 6, " text ") == 0) texts.push_back(line.substr(kind + 6));
    }
    return texts;
  }
};

// The game, and a menu that ends the run as soon as the game hands over.
void EndAtOnce(kit::Kit&) {}
const kit::ProgramEntry kPrograms[] = {{"voltrane", game::StartGame}, {"menu", EndAtOnce}};

// Each call plays the program from its start on a new host, so a folder can be used for several
// runs and changed between them.
GameRun RunGame(const GameFolder& folder, const std::string& script) {
  kit::HeadlessOptions options;
  options.root = folder.RootString();
  options.script = script;
  return GameRun{kit::RunHeadless("voltrane", kPrograms, options)};
}

TEST(Scenario, EscapeHandsOverToTheMenu) {
  GameFolder folder("escape");
  // The first dump is taken before the key goes down, because the run ends once the game has
  // handed over to the menu.
  const GameRun run = RunGame(folder, "wait 30t\ndump a\nkey 1 down\nwait 5t\nkey 1 up\nwait 1s\n");
  EXPECT_EQ(run.Dump("a")["level"], "1");
  EXPECT_EQ(run.Dump("a")["lives"], "5");
  EXPECT_EQ(run.Times("start ROUTINES\\menu.exe").size(), 1u);
}

TEST(Scenario, ShippedFirstLevelPlays) {
  GameFolder folder("shipped");
  const char* built = std::getenv("VOLTRANE_TEST_GAME_DIR");
  // This test needs the built game's own level, so it stops here if the variable isn't set; a null
  // pointer must not reach the path below.
  ASSERT_NE(built, nullptr);
  // GameFolder has already written a one-brick vol1.dat, so the copy must be allowed to replace
  // it.
  std::filesystem::copy_file(std::filesystem::path(built) / "DATA/LEVELS/vol1.dat",
                             folder.Root() / "DATA/LEVELS/vol1.dat",
                             std::filesystem::copy_options::overwrite_existing);
  const GameRun run = RunGame(folder, "wait 10t\nbutton left down\nwait 5t\nbutton left up\n"
                                      "wait 15s\ndump d\nshot s.png\n");
  auto d = run.Dump("d");
  EXPECT_EQ(d["level"], "1");
  EXPECT_GT(std::stoi(d["score"]), 0) << "the ball should have reached the bricks";
  EXPECT_FALSE(run.SoundTimes(game::kSoundBounce, 2).empty());
  // The shot shows the play field and the panel in their colours.
  const auto& shot = run.result.shots.at("s.png");
  EXPECT_EQ(shot.pixels[100 * 320 + 4], 46) << "frame outline";
  EXPECT_EQ(shot.pixels[100 * 320 + 199], 39) << "wall line on the right";
  EXPECT_EQ(shot.pixels[2 * 320 + 100], 48) << "outer frame outline";
}

TEST(Scenario, LaunchControls) {
  const struct {
    const char* name;
    const char* press;
    size_t clicks;
  } cases[] = {
      {"space", "key 57 down\n", 0},
      {"button", "button left down\n", 1},
      {"both", "key 57 down\nbutton left down\n", 1},
  };
  // The click belongs to the button, not to the launch: the space key launches without a sound,
  // and pressing both still clicks once. The "rest" dump shows the ball was waiting until the
  // press, and a height below 175 shows it has left the paddle.
  for (const auto& c : cases) {
    GameFolder folder(std::string("launch_") + c.name);
    const GameRun run = RunGame(folder, std::string("wait 20t\ndump rest\n") + c.press +
                                        "wait 20t\nkey 57 up\nbutton left up\nwait 20t\ndump d\n");
    auto rest = run.Dump("rest");
    auto d = run.Dump("d");
    EXPECT_EQ(rest["ballLaunched"], "0") << c.name;
    EXPECT_EQ(d["ballLaunched"], "1") << c.name;
    EXPECT_LT(std::stof(d["ballY"]), 175.0f) << c.name;
    EXPECT_EQ(run.SoundTimes(game::kSoundClick, 1).size(), c.clicks) << c.name;
  }
}

TEST(Scenario, LevelWithNothingToBreakEndsAfterItsFirstFrame) {
  GameFolder folder("unbreakable");
  level_file::Field field = FilledField(7);
  field[level_file::CellIndex(3, 3)] = 0;
  field[13] = 4;  // outside the grid: does not keep the level going
  folder.WriteLevel(1, field);
  const GameRun run = RunGame(folder, "wait 5s\ndump d\n");
  const auto finish = run.SoundTimes(game::kSoundFinish, 2);
  // Exactly one finish: level 2 is the folder's usual one-brick level, which keeps the game there.
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_LT(finish[0], 2000) << "the level should end at its first frame";
  auto d = run.Dump("d");
  EXPECT_EQ(d["level"], "2");
  EXPECT_EQ(d["score"], "0");
  EXPECT_EQ(d["lives"], "5");
}

TEST(Scenario, PauseHoldsTheBallWhileTheClockRuns) {
  GameFolder folder("pause");
  // The space key launches the ball and key 25 pauses. Dumps a and b are both taken inside the
  // pause, 16 s apart, and the button then ends it before dump c.
  const GameRun run = RunGame(folder,
                          "wait 10t\nkey 57 down\nwait 2t\nkey 57 up\nwait 60t\n"
                          "key 25 down\nwait 5t\nkey 25 up\nwait 10t\ndump a\nshot p.png\n"
                          "wait 16s\ndump b\n"
                          "button left down\nwait 3t\nbutton left up\nwait 30t\ndump c\n");
  auto a = run.Dump("a"), b = run.Dump("b"), c = run.Dump("c");
  EXPECT_EQ(a["ballX"], b["ballX"]);
  EXPECT_EQ(a["ballY"], b["ballY"]);
  // The clock has to advance by the full 16 s although the ball stood still.
  EXPECT_NEAR(std::stof(b["clock"]) - std::stof(a["clock"]), 16.0f, 0.2f);
  EXPECT_NE(b["ballY"], c["ballY"]) << "the ball moves again after the pause";
  // "GAME PAUSED" in colour 49 in the message box.
  const auto& shot = run.result.shots.at("p.png");
  // Counts pixels of the text colour inside the message box; more than 20 is taken as text,
  // whatever the font looks like.
  int count = 0;
  for (int y = game::kMessageY; y <= game::kMessageBottom; ++y) {
    for (int x = game::kMessageX; x <= game::kMessageRight; ++x) {
      count += shot.pixels[y * 320 + x] == 49;
    }
  }
  EXPECT_GT(count, 20);
}

TEST(Scenario, ButtonThatEndsThePauseDoesNotLaunch) {
  GameFolder folder("pause_rest");
  // Unlike the test above, the ball is still on the paddle when the pause starts. The press that
  // ends the pause must be used up by it, so there is neither a launch nor a click.
  const GameRun run = RunGame(folder,
                          "wait 10t\nkey 25 down\nwait 5t\nkey 25 up\nwait 10t\n"
                          "button left down\nwait 3t\nbutton left up\nwait 30t\ndump d\n");
  EXPECT_EQ(run.Dump("d")["ballLaunched"], "0");
  EXPECT_TRUE(run.SoundTimes(game::kSoundClick, 1).empty());
}

// Twenty levels with nothing to break run straight to the final screen.
class FinalScreen : public testing::Test {
 protected:
  FinalScreen()
      : folder_(std::string("final_") +
                testing::UnitTest::GetInstance()->current_test_info()->name()) {
    for (int n = 1; n <= 20; ++n) folder_.WriteLevel(n, FilledField(7));
  }
  // The time from the last level's end to the hand-over to the menu; the
  // time of the hand-over in *handOver.
  int ScrollAndHold(const char* pace, int* handOver = nullptr) {
    // Only the settings change between calls, so two results can be compared directly.
    folder_.WriteSettings(pace);
    const GameRun run = RunGame(folder_, "wait 120s\n");
    const auto finish = run.SoundTimes(game::kSoundFinish, 2);
    const auto start = run.Times("start ROUTINES\\menu.exe");
    // ASSERT macros can't be used in a function that returns a value. The counts are therefore
    // expected here and tested again below, and 0 is returned before start[0] or finish.back()
    // could touch an empty list.
    EXPECT_EQ(finish.size(), 20u);
    EXPECT_EQ(start.size(), 1u);
    if (finish.size() != 20u || start.size() != 1u) return 0;
    if (handOver != nullptr) *handOver = start[0];
    return start[0] - finish.back();
  }
  GameFolder folder_;
};

TEST_F(FinalScreen, PaceFromTheSettingsFileSetsTheScrollSpeed) {
  const int fast = ScrollAndHold("0.24");
  const int slow = ScrollAndHold("0.34\r\n");
  // 172 steps of 0.04 s plus an 8 s hold; 0.34 adds 0.1 s to every step.
  EXPECT_NEAR(fast, 172 * 40 + 8000, 1800);
  // The slower pace adds 0.1 s to each of the 172 steps, 17.2 s in all. The start-up and hold
  // times are in both runs and cancel out, which allows a tighter margin than above.
  EXPECT_NEAR(slow - fast, 17200, 300);
}

TEST_F(FinalScreen, PaceTooLargeForASingleScrollsAtTheFastestPace) {
  // 1e39 is beyond the largest single, about 3.4e38. The times must match to the millisecond,
  // which works because the headless runs repeat exactly.
  EXPECT_EQ(ScrollAndHold("1e39"), ScrollAndHold("0.24"));
}

TEST_F(FinalScreen, ShowsTheCongratulationWithTheScore) {
  int handOver = 0;
  // This first run finds out when the hand-over happens. A failed run returns 0 and stops the test
  // here, before handOver is used.
  ASSERT_GT(ScrollAndHold("0.24", &handOver), 8000);
  // Run again, with a picture taken in the middle of the 8 s hold.
  const int shotAt = handOver - 4000;
  // The folder still has the pace from the first run, so the timing is the same and 4 s before the
  // hand-over falls in the middle of the hold.
  const GameRun run = RunGame(folder_, "wait " + std::to_string(shotAt) + "ms\nshot f.png\ndump d\n");
  EXPECT_EQ(run.Dump("d")["level"], "21");
  const auto& shot = run.result.shots.at("f.png");
  std::map<int, int> colours;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) ++colours[shot.pixels[y * 320 + x]];
  }
  for (int c = 1; c <= 4; ++c) EXPECT_GT(colours[c], 30) << "text colour " << c;
  // Three values per colour: index 3 is the red of colour 1, and 3 * 3 + 2 is the blue of colour
  // 3.
  EXPECT_EQ(shot.palette[1 * 3], 60);
  EXPECT_EQ(shot.palette[3 * 3 + 2], 40);
  // The first line stopped at y 30: nothing above it.
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(shot.pixels[y * 320 + x], 0) << x << "," << y;
  }
}

TEST(Scenario, MissingFilesStopTheGameWithTheirMessage) {
  // Each message names the file on a second line, with the level for a level.
  const struct {
    const char* name;
    const char* remove;
    const char* settings;
    const char* message;
    const char* what;
    const char* file;
  } cases[] = {
      {"no_level", "DATA/LEVELS/vol1.dat", nullptr, "File not found", "Level 1",
       "DATA/LEVELS/vol1.dat"},
      {"no_settings", "settings.cfg", nullptr, "File not found", "File", "settings.cfg"},
      {"empty_settings", nullptr, "  \r\n", "Input past end of file", "File", "settings.cfg"},
      {"no_font", "DATA/voltrane.fnt", nullptr, "Unable to open file", "File", "DATA/voltrane.fnt"},
      {"no_sound", "DATA/SFX/start.wav", nullptr, "Unable to open file", "File",
       "DATA/SFX/start.wav"},
      {"short_level", nullptr, nullptr, "Input past end of file", "Level 1",
       "DATA/LEVELS/vol1.dat"},
  };
  // A null remove or settings leaves that file as the folder made it. Settings of blanks and a
  // line end count as no value at all, so they give the end-of-file message rather than a pace of
  // 0.
  for (const auto& c : cases) {
    GameFolder folder(c.name);
    if (c.remove != nullptr) folder.Remove(c.remove);
    if (c.settings != nullptr) folder.WriteSettings(c.settings);
    if (std::string_view(c.name) == "short_level") {
      // Five bytes end inside the 7-byte header, before the length. The size is passed explicitly
      // because the text would otherwise stop at its first zero byte.
      folder.WriteFile("DATA/LEVELS/vol1.dat", std::string_view("\xFD\0\0\0\0", 5));
    }
    const GameRun run = RunGame(folder, "wait 5s\n");
    EXPECT_EQ(run.result.status, 1) << c.name;
    // For a missing level this gives "Level 1: " and the full path of vol1.dat; for other files
    // the line starts with "File: ".
    const std::string fileLine = std::string(c.what) + ": " + (folder.Root() / c.file).string();
    // On a terminal once, on standard error; both lines on the text screen.
    EXPECT_EQ(run.result.errorOut, std::string(c.message) + "\n" + fileLine + "\n") << c.name;
    EXPECT_EQ(run.result.textOut, "") << c.name;
    EXPECT_EQ(run.Texts(), (std::vector<std::string>{c.message, fileLine})) << c.name;
    // An error must stop the program for good instead of falling back to the menu.
    EXPECT_TRUE(run.Times("start ROUTINES\\menu.exe").empty()) << c.name;
  }
}

TEST(Scenario, EmptyOrShortFontStillStartsTheGame) {
  // The file replaces only the bytes it holds; the rest stays the built-in font.
  for (const std::string_view bytes : {std::string_view(), std::string_view("\x18\x3C")}) {
    GameFolder folder("font_" + std::to_string(bytes.size()));
    // Replaces any font copied from the built folder, once with an empty file and once with 2
    // bytes.
    folder.WriteFile("DATA/voltrane.fnt", bytes);
    const GameRun run = RunGame(folder, "wait 1s\ndump a\n");
    EXPECT_EQ(run.result.status, 0) << bytes.size() << " bytes";
    EXPECT_EQ(run.result.errorOut, "") << bytes.size() << " bytes";
    // The dump shows that the game reached its first level, not merely that it ended without an
    // error.
    EXPECT_EQ(run.Dump("a")["level"], "1") << bytes.size() << " bytes";
  }
}

}  // namespace
}  // namespace game_test
