// A fatal message keeps the kit's text and names on a second line the file
// it was about, with its full path; a terminal gets it once, on stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/hosts/headless/headless.h"
#include "platform/kit/kit.h"

namespace {

namespace fs = std::filesystem;

void MissingFont(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  if (kit.LoadFont("DATA\\none.fnt") != 0) kit.FatalKitError();
}

void BadBitmap(kit::Kit& kit) {
  kit.KitStart(2, 1, 0);
  if (kit.LoadBitmap("DATA\\bad.bmp", 1, 0, 0, nullptr) != 0) kit.FatalKitError();
}

// A failure about no file after one about a file: the old file is not named.
void FailureAfterAFileFailure(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  // The result is dropped, as this call only has to leave a file failure behind for the next one
  // to replace.
  kit.LoadFont("DATA\\none.fnt");
  if (kit.StartSound(false, 2, 44100, 0x220, -1, -1) != 0) kit.FatalKitError();
}

// Passes its own label, so the second line starts "Level 3: " where the kit's own file errors
// start "File: ".
void ShortLevel(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  kit.FatalFileError("Input past end of file", "DATA\\LEVELS\\vol3.dat", "Level 3");
}

void NoMouse(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  kit.FatalMessage("Mouse not found");
}

// Gives each test a game folder of its own, named after the test so that tests run side by side
// don't share one. It holds one file that exists but is no bitmap; the font and the level are
// absent.
class FatalMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) /
           ("fatal_message_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that stopped before TearDown may have left its folder, and old files in it would
    // change what the programs find.
    fs::remove_all(root);
    fs::create_directories(root / "DATA");
    std::ofstream(root / "DATA" / "bad.bmp") << "not a bitmap";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
};

TEST_F(FatalMessage, NamesTheFileOnASecondLine) {
  const struct {
    void (*program)(kit::Kit&);
    // What stderr must hold, line by line. A single entry means that no file may be named.
    std::vector<std::string> lines;
  } cases[] = {
      {MissingFont, {"Unable to open file", "File: " + (root / "DATA/none.fnt").string()}},
      {BadBitmap, {"Unknown or bad file format", "File: " + (root / "DATA/bad.bmp").string()}},
      {FailureAfterAFileFailure, {"High mixing speed not supported"}},
      {ShortLevel,
       {"Input past end of file", "Level 3: " + (root / "DATA/LEVELS/vol3.dat").string()}},
      {NoMouse, {"Mouse not found"}},
  };
  for (const auto& c : cases) {
    const kit::ProgramEntry programs[] = {{"p", c.program}};
    kit::HeadlessOptions options;
    options.root = root.string();
    const kit::HeadlessResult r = kit::RunHeadless("p", programs, options);
    std::string err, log;
    std::vector<std::string> expectedLog;
    // Each line ends in a newline on stderr but is an entry without one in the log, so NoMouse
    // gives "Mouse not found\n" and "0 text Mouse not found", then "0 exit 1".
    for (const std::string& line : c.lines) {
      err += line + "\n";
      expectedLog.push_back("0 text " + line);
    }
    expectedLog.push_back("0 exit 1");
    EXPECT_EQ(r.status, 1) << c.lines[0];
    EXPECT_EQ(r.errorOut, err);
    EXPECT_EQ(r.textOut, "") << c.lines[0];
    EXPECT_EQ(r.log, expectedLog);
  }
}

void BitmapFromEitherFolder(kit::Kit& kit) {
  kit.KitStart(2, 1, 0);
  if (kit.LoadBitmap("DATA\\pic.bmp", 1, 0, 0, nullptr) != 0) kit.FatalKitError();
}

void SavesLevel(kit::Kit& kit) {
  const std::vector<uint8_t> bytes = {1, 2};
  if (!kit.WriteFileAtomic("level.dat", bytes))
    kit.FatalSaveError("Unable to save level.dat", "level.dat");
}

// An installed game with the player's folder over it: the file named is the
// one read, the player's before the game's, or where the save went.
TEST_F(FatalMessage, OverThePlayersFolderNamesTheFileReadOrSaved) {
  const fs::path own = root / "own";
  const std::string ownPic = (own / "DATA/pic.bmp").string();
  const std::string gamePic = (root / "DATA/pic.bmp").string();
  const struct {
    const char* name;
    bool inOwn, inGame;
    void (*program)(kit::Kit&);
    // The second line of stderr alone; the first depends on what failed and is not compared here.
    std::string line;
  } cases[] = {
      {"the player's", true, true, BitmapFromEitherFolder, "File: " + ownPic},
      {"the game's", false, true, BitmapFromEitherFolder, "File: " + gamePic},
      {"neither", false, false, BitmapFromEitherFolder, "File: " + ownPic + " or " + gamePic},
      // A file where the player's folder belongs: no save can go there.
      {"save", false, false, SavesLevel, "File: " + (own / "level.dat").string()},
  };
  for (const auto& c : cases) {
    // own may be a folder from an earlier case. remove_all takes a folder or a plain file and
    // accepts a missing path, so each case starts with neither picture.
    fs::remove_all(own);
    fs::remove(gamePic);
    if (c.inOwn) {
      fs::create_directories(own / "DATA");
      std::ofstream(ownPic) << "not a bitmap either";
    }
    if (c.inGame) std::ofstream(gamePic) << "not a bitmap";
    // Relies on inOwn being false for this case: with a folder at that path the stream would fail
    // to open, and nothing would stand in the way of the save.
    if (c.program == SavesLevel) std::ofstream(own) << "in the way";
    const kit::ProgramEntry programs[] = {{"p", c.program}};
    kit::HeadlessOptions options;
    options.root = root.string();
    options.userRoot = own.string();
    const kit::HeadlessResult r = kit::RunHeadless("p", programs, options);
    EXPECT_EQ(r.status, 1) << c.name;
    // Skips the first line. Without a newline find gives npos, and npos + 1 wraps to 0, so the
    // whole text is compared and the check fails.
    const size_t second = r.errorOut.find('\n') + 1;
    EXPECT_EQ(r.errorOut.substr(second), c.line + "\n") << c.name;
  }
}

TEST_F(FatalMessage, AGameFolderGivenRelativelyIsNamedInFull) {
  const kit::ProgramEntry programs[] = {{"p", MissingFont}};
  kit::HeadlessOptions options;
  options.root = fs::relative(root).string();
  // With an absolute root the full path would come out without anything completing it, and the
  // test would prove nothing.
  ASSERT_FALSE(fs::path(options.root).is_absolute());
  const kit::HeadlessResult r = kit::RunHeadless("p", programs, options);
  EXPECT_EQ(r.errorOut, "Unable to open file\nFile: " + (root / "DATA/none.fnt").string() + "\n");
}

}  // namespace
