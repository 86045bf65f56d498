// The editor driven by keys on the headless host: editing, saving, loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "apps/programs.h"
#include "common/level_file.h"
#include "platform/files/posix_game_files.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/launch/launcher.h"
#include "scenario.h"
#include "script.h"
#include "tests/host/file_permissions.h"

namespace editor_test {
namespace {

using level_file::CellIndex;

// Splits each line at its first space, so a value that holds spaces stays whole: "row1 1 0 0"
// gives the key row1 and the value "1 0 0". A line without a space is dropped, and a name that
// comes twice keeps its last value.
std::map<std::string, std::string> DumpValues(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto space = line.find(' ');
    if (space != std::string::npos) values[line.substr(0, space)] = line.substr(space + 1);
  }
  return values;
}

// A dump the script never wrote fails the test but does not stop it. The caller gets an empty map,
// in which each lookup yields an empty string, so its own comparisons fail as well instead of
// crashing.
std::map<std::string, std::string> Dump(const kit::HeadlessResult& r, const std::string& name) {
  const auto it = r.dumps.find(name);
  EXPECT_NE(it, r.dumps.end()) << "no dump " << name << "\n" << Transcript(r);
  return it == r.dumps.end() ? std::map<std::string, std::string>{} : DumpValues(it->second);
}

// Googletest builds a new fixture object for each test, so no two tests share a GameFolder object.
class EditorSession : public ::testing::Test {
 protected:
  GameFolder folder;
};

TEST_F(EditorSession, EditedLevelIsSavedByteForByte) {
  const std::string script = StartEmpty() +
                             Tap(kSpace) +                            // (1,1) kind 1
                             HoldToEdge(kRight) + Tap(kSpace) +       // (12,1) kind 1
                             HoldToEdge(kDown) + Tap(kSpace) +        // (12,16) placed ...
                             Tap(kSpace) +                            // ... and removed
                             Tap(kEnter) + HoldToEdge(kDown) + Tap(kEnter) +  // kind 7
                             HoldToEdge(kLeft) + Tap(kSpace) +        // (1,16) kind 7
                             Step(kUp) + Tap(kSpace) +                // (1,15) kind 7
                             Step(kRight) + Step(kRight) +            // (3,15)
                             "dump before.txt\n" + SaveAndEnd();
  const kit::HeadlessResult r = folder.RunEditor(script);
  ASSERT_EQ(r.status, 0) << Transcript(r);

  // Not const, because operator[] on a map may insert: a name that is absent from the dump reads
  // as an empty string and fails the comparison.
  auto before = Dump(r, "before.txt");
  // Up from (1,16) gives row 15, and two steps right from column 1 give column 3. Neither step
  // touches a cell.
  EXPECT_EQ(before["cursorColumn"], "3");
  EXPECT_EQ(before["cursorRow"], "15");
  EXPECT_EQ(before["selectedKind"], "7");
  EXPECT_EQ(before["paletteMode"], "0");
  EXPECT_EQ(before["row1"], "1 0 0 0 0 0 0 0 0 0 0 1");

  // Each triple is column, row and kind. (12,16) is absent because the second Space there took the
  // brick away again.
  const level_file::Field expected = FieldWith({{1, 1, 1}, {12, 1, 1}, {1, 16, 7}, {1, 15, 7}});
  EXPECT_EQ(folder.Read("level.dat"), level_file::Encode(expected));

  const std::vector<std::string> text = Events(r, "text");
  // Takes the last four texts. The min keeps the start of the range from falling before begin()
  // when fewer were printed; the comparison then fails cleanly.
  const std::vector<std::string> tail(text.end() - std::min<size_t>(4, text.size()), text.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Saving level...", "", "", "OK"})) << Transcript(r);
}

TEST_F(EditorSession, LoadedLevelSavedUnchangedKeepsEveryByte) {
  // Cells of every kind, values without an image, and elements outside the
  // grid, which the editor never touches but must carry through.
  level_file::Field field = FieldWith({{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 4}, {5, 3, 5},
                                       {6, 4, 6}, {12, 16, 7}, {7, 7, 9}, {8, 8, -3}});
  field[0] = 1234;
  field[13] = 5;     // column 0 of row 1
  field[400] = -1;
  const std::vector<uint8_t> bytes = level_file::Encode(field);
  folder.Write("level.dat", bytes);

  const kit::HeadlessResult r = folder.RunEditor(StartLoaded() + "dump loaded.txt\n" + SaveAndEnd());
  ASSERT_EQ(r.status, 0) << Transcript(r);
  // Comparing bytes alone would also pass if the editor had neither read nor written the file. The
  // dump shows that the level really reached the grid.
  EXPECT_EQ(Dump(r, "loaded.txt")["row1"], "1 2 3 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(folder.Read("level.dat"), bytes);
}

// Any value other than 0 counts as a brick when Space toggles a cell. One press therefore clears 9
// and -2 instead of painting over them, and only the next press on the empty cell (2,1) places
// kind 1, the kind selected at the start.
TEST_F(EditorSession, ValuesWithoutAnImageToggleAsBricks) {
  folder.Write("level.dat", level_file::Encode(FieldWith({{1, 1, 9}, {2, 1, -2}})));
  const std::string script = StartLoaded() + Tap(kSpace) +  // 9 -> empty
                             Step(kRight) + Tap(kSpace) +     // -2 -> empty
                             Tap(kSpace) +                    // empty -> kind 1
                             SaveAndEnd();
  const kit::HeadlessResult r = folder.RunEditor(script);
  ASSERT_EQ(r.status, 0) << Transcript(r);
  EXPECT_EQ(folder.Read("level.dat"), level_file::Encode(FieldWith({{2, 1, 1}})));
}

TEST_F(EditorSession, CursorStopsAtTheEdgesAndMovesDiagonally) {
  // The cursor starts at (1,1), so holding Up and Left here must leave it where it is.
  const std::string script = StartEmpty() + HoldToEdge(kUp) + HoldToEdge(kLeft) +
                             "dump corner.txt\n" +
                             // Both arrows held: column and row move together.
                             Key(kRight, true) + Key(kDown, true) + "wait 6t\n" +
                             Key(kRight, false) + Key(kDown, false) + "wait 100ms\n" +
                             "dump diagonal.txt\n" + HoldToEdge(kRight) + HoldToEdge(kDown) +
                             "dump far.txt\n" + SaveAndEnd();
  const kit::HeadlessResult r = folder.RunEditor(script);
  ASSERT_EQ(r.status, 0) << Transcript(r);
  auto corner = Dump(r, "corner.txt");
  EXPECT_EQ(corner["cursorColumn"], "1");
  EXPECT_EQ(corner["cursorRow"], "1");
  auto diagonal = Dump(r, "diagonal.txt");
  // Holding both arrows for 6t makes three moves on each axis, from (1,1) to (4,4). A cursor that
  // took only one arrow per pass would end with different numbers.
  EXPECT_EQ(diagonal["cursorColumn"], "4");
  EXPECT_EQ(diagonal["cursorRow"], "4");
  auto far = Dump(r, "far.txt");
  EXPECT_EQ(far["cursorColumn"], "12");
  EXPECT_EQ(far["cursorRow"], "16");
}

// A press counts once however long it lasts. If Space repeated while held, the brick would go on
// and off throughout the second.
TEST_F(EditorSession, HeldSpaceTogglesOnce) {
  const std::string script =
      StartEmpty() + Key(kSpace, true) + "wait 1s\n" + Key(kSpace, false) + "wait 100ms\n" +
      "dump held.txt\n" + SaveAndEnd();
  const kit::HeadlessResult r = folder.RunEditor(script);
  ASSERT_EQ(r.status, 0) << Transcript(r);
  EXPECT_EQ(Dump(r, "held.txt")["row1"], "1 0 0 0 0 0 0 0 0 0 0 0");
}

// Enter is pressed once, so all three dumps are taken in palette mode. Down runs from kind 1 to 7
// and stops, Up runs back to 1 and stops, and one step down gives 2; there is no wrap-around at
// either end.
TEST_F(EditorSession, PaletteSelectionStopsAtItsEnds) {
  const std::string script = StartEmpty() + Tap(kEnter) + HoldToEdge(kDown) + "dump low.txt\n" +
                             HoldToEdge(kUp) + "dump high.txt\n" + Step(kDown) +
                             "dump one.txt\n" + SaveAndEnd();
  const kit::HeadlessResult r = folder.RunEditor(script);
  ASSERT_EQ(r.status, 0) << Transcript(r);
  auto low = Dump(r, "low.txt");
  EXPECT_EQ(low["selectedKind"], "7");
  EXPECT_EQ(low["paletteMode"], "1");
  EXPECT_EQ(low["cursorRow"], "1") << "arrows must not move the grid cursor in palette mode";
  EXPECT_EQ(Dump(r, "high.txt")["selectedKind"], "1");
  EXPECT_EQ(Dump(r, "one.txt")["selectedKind"], "2");
}

TEST_F(EditorSession, OtherAnswersAskAgain) {
  // The answers q and 7 are refused and N is taken as no, so a capital letter works too.
  const kit::HeadlessResult r = folder.RunEditor("type q7N\nwait 200ms\n" + SaveAndEnd());
  ASSERT_EQ(r.status, 0) << Transcript(r);
  int prompts = 0;
  for (const std::string& line : Events(r, "text")) {
    prompts += line.find("Would you like to load previous work? [y/n]") != std::string::npos;
  }
  // One prompt at the start, one after q and one after 7. N ends the asking, and the empty field
  // is what gets saved.
  EXPECT_EQ(prompts, 3);
  EXPECT_EQ(folder.Read("level.dat"), level_file::Encode(level_file::Field{}));
}

// What happens to a session whose level.dat cannot be read.
struct BadLoad {
  const char* name;
  // When false, level.dat is left absent and bytes must stay empty, since the test compares them
  // with what Read returns afterwards.
  bool createFile;
  std::vector<uint8_t> bytes;
  // The first line of the error output, compared in full and followed by a line with the file's
  // path.
  const char* message;
};

// Googletest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const BadLoad& c, std::ostream* os) { *os << c.name; }

class EditorBadLoad : public ::testing::TestWithParam<BadLoad> {};

TEST_P(EditorBadLoad, EndsWithTheFileMessage) {
  GameFolder folder;
  if (GetParam().createFile) folder.Write("level.dat", GetParam().bytes);
  // The save keys are sent even though loading must fail: an editor that carried on would
  // overwrite level.dat, and the last check would show it.
  const kit::HeadlessResult r = folder.RunEditor(StartLoaded() + SaveAndEnd());
  EXPECT_NE(r.status, 0) << Transcript(r);
  EXPECT_EQ(r.errorOut,
            std::string(GetParam().message) + "\nFile: " + folder.Path("level.dat").string() + "\n")
      << Transcript(r);
  // The order matters: back() on an empty vector is undefined, so emptiness is tested first.
  EXPECT_TRUE(Events(r, "text").empty() ||
              Events(r, "text").back().find("OK") == std::string::npos);
  // Nothing was saved over what was there.
  EXPECT_EQ(folder.Read("level.dat"), GetParam().bytes);
}

TEST(EditorLoad, UnreadableLevelEndsWithTheFileLayersMessage) {
  GameFolder folder;
  // A directory under this name exists but cannot be read as a file, which takes a different path
  // from a missing or short file.
  std::filesystem::create_directory(folder.Path("level.dat"));
  const kit::HeadlessResult r = folder.RunEditor(StartLoaded() + SaveAndEnd());
  EXPECT_NE(r.status, 0) << Transcript(r);
  // The message may come out on either stream, so both are searched.
  EXPECT_NE((r.textOut + r.errorOut).find("General file reading error"), std::string::npos)
      << Transcript(r);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("level.dat")));
}

TEST(EditorStart, MissingFontEndsWithTheKitErrorAndSavesNothing) {
  GameFolder folder;
  std::filesystem::remove(folder.Path("DATA/voledit.fnt"));
  // The script still places a brick and saves, so a level.dat found afterwards would mean that the
  // editor had gone on without its font.
  const kit::HeadlessResult r = folder.RunEditor(StartEmpty() + Tap(kSpace) + SaveAndEnd());
  EXPECT_NE(r.status, 0) << Transcript(r);
  EXPECT_NE((r.textOut + r.errorOut).find("Unable to open file"), std::string::npos)
      << Transcript(r);
  EXPECT_FALSE(std::filesystem::exists(folder.Path("level.dat")));
}

// The lambda supplies the last part of each test's name, as in
// Files/EditorBadLoad.EndsWithTheFileMessage/Missing. Names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, EditorBadLoad,
    ::testing::Values(BadLoad{"Missing", false, {}, "File not found"},
                      BadLoad{"HeaderCutShort", true, {0xFD, 0, 0}, "Input past end of file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorSave, FailedWriteKeepsThePreviousWorkAndFails) {
  GameFolder folder;
  // A directory where level.dat belongs: no file can be renamed over it.
  std::filesystem::create_directory(folder.Path("level.dat"));
  // The inner directory makes level.dat non-empty, and finding it afterwards proves that the
  // directory was not removed and replaced.
  std::filesystem::create_directory(folder.Path("level.dat") / "keep");
  const kit::HeadlessResult r = folder.RunEditor(StartEmpty() + Tap(kSpace) + SaveAndEnd());
  EXPECT_NE(r.status, 0) << Transcript(r);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("level.dat") / "keep"));
  // The reason; with no player's folder given, nowhere to keep a copy.
  EXPECT_EQ(r.errorOut, "Unable to save level.dat\nFile: " + folder.Path("level.dat").string() +
                            " (Is a directory)\nNot kept anywhere else (no folder of the player's "
                            "to keep it in)\n")
      << Transcript(r);
  for (const std::string& line : Events(r, "text")) EXPECT_NE(line, "OK");
  // No half-written temporary file is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
    // rfind with position 0 matches only at the start of the name. The trailing dot lets level.dat
    // itself pass while a name such as level.dat.tmp fails.
    EXPECT_EQ(entry.path().filename().string().rfind("level.dat.", 0), std::string::npos)
        << entry.path();
  }
}

// A game folder the player cannot write to: the level goes to a recovery file
// in the player's own folder first, and the message says why the save failed
// and where the level is.
TEST(EditorSave, AReadOnlyFolderLeavesTheLevelInARecoveryFileAndSaysWhy) {
  GameFolder folder;
  const std::vector<uint8_t> previous = level_file::Encode(FieldWith({{5, 5, 3}}));
  folder.Write("level.dat", previous);
  // Must be made before the permissions change below, after which nothing can be created in the
  // root. The voltrane folder inside it is not made here, so the run has to create it.
  std::filesystem::create_directory(folder.Path("own"));
  const std::filesystem::path own = folder.Path("own") / "voltrane";
  using std::filesystem::perms;
  // Reading and entering stay allowed, but no file can be created in the root or renamed over
  // level.dat. The change is not recursive, so own stays writable.
  std::filesystem::permissions(folder.Root(), perms::owner_read | perms::owner_exec,
                               std::filesystem::perm_options::replace);
  kit::HeadlessOptions options;
  options.script = StartEmpty() + Tap(kSpace) + SaveAndEnd();
  // The host and files are set up by hand because the run needs a player's folder, passed as the
  // last member of GameFolders.
  kit::HeadlessHost host(options);
  host.SetEndWithScript(true);
  kit::PosixGameFiles files(kit::GameFolders{folder.Root().string(), "", "", {own.string()}});
  int status = 0;
  {
    // Root ignores permission bits, so the save would succeed and the test would prove nothing.
    // The object covers only this block, and GTEST_SKIP leaves the whole test when it could not
    // take hold.
    const file_permissions::Obeyed obeyed;
    if (!obeyed.Held()) GTEST_SKIP() << "root's file capabilities cannot be set aside here";
    status = kit::RunPrograms(host, files, "voledit", EditorPrograms());
  }
  const kit::HeadlessResult& r = host.Result();
  // The run counts as failed even though the level was kept elsewhere.
  EXPECT_EQ(status, 1) << Transcript(r);
  EXPECT_EQ(r.errorOut, "Unable to save level.dat\nFile: " + folder.Path("level.dat").string() +
                            " (Permission denied)\nKept instead in: " +
                            (own / "level.dat.recovered").string() + "\n");
  // The recovery file holds the new level with its single brick, while level.dat below still holds
  // the earlier one with its brick at (5,5).
  EXPECT_EQ(folder.Read("own/voltrane/level.dat.recovered"),
            level_file::Encode(FieldWith({{1, 1, 1}})));
  EXPECT_EQ(folder.Read("level.dat"), previous);
}

}  // namespace
}  // namespace editor_test
