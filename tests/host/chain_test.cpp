// Small stand-in programs handing over to each other through the launcher on
// the headless host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/hosts/headless/headless.h"
#include "platform/kit/kit.h"

namespace {

namespace fs = std::filesystem;

// A game folder whose ROUTINES holds the named (empty) program files.
class GameFolder : public ::testing::Test {
 protected:
  // The seed can be the same from one run to the next, so the test's name keeps the folders of
  // different tests apart, and clearing the folder first removes what an aborted run left behind.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("host_chain_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "ROUTINES");
    // Only the names matter, as the files stay empty. "stray" has a file but no entry in programs,
    // while "nothere", which "lost" asks for, has neither; WaysToEnd needs both kinds of failure.
    // A program that a test starts directly, such as "waits", runs without a file here.
    for (const char* name : {"first", "second", "stray"}) std::ofstream(root / "ROUTINES" / name);
  }
  void TearDown() override { fs::remove_all(root); }

  // Sets no output paths, so the tests that use it read everything from the returned result.
  kit::HeadlessResult Run(const std::string& script, const char* first = "first") {
    kit::HeadlessOptions o;
    o.root = root.string();
    o.script = script;
    return kit::RunHeadless(first, programs, o);
  }

  fs::path root;
  std::vector<kit::ProgramEntry> programs = {
      {"first",
       [](kit::Kit& kit) {
         kit.KitStart(1, 1, 0);
         kit.EnterGraphicsMode();
         kit.SetPaletteEntry(1, 63, 0, 0);
         // Both corners belong to the box: the hand-over test finds colour 1 at (10, 20) and (29,
         // 39), and 0 one row below.
         kit.FillBox(0, 10, 20, 29, 39, 1);
         kit.WaitTypedKey();
         kit.KitStop();
         kit.StartProgram("ROUTINES\\SECOND.EXE");
       }},
      {"second",
       [](kit::Kit& kit) {
         kit.KitStart(10, 4, 0);
         kit.InstallKeyHandler();
         // Keys held over the hand-over stay held; typed keys do not carry.
         kit.TextPrint(kit.KeyDown(1) ? "escape held" : "escape up");
         kit.TextPrint(kit.TypedKeyAvailable() ? "keys waiting" : "no keys waiting");
         // Has to be set before the loop below, because the script's dump comes while Escape is
         // still held there.
         kit.SetStateDump([](std::ostream& out) { out << "level 3\nlives 5\n"; });
         while (kit.KeyDown(1)) kit.IdleWait();
         kit.KitStop();
         // A status of 3 can't be mistaken for the 0 of a plain end or the 1 of a failed start.
         kit.EndProgram(3);
       }},
      {"returns", [](kit::Kit& kit) { kit.KitStart(1, 1, 0); }},
      {"lost",
       [](kit::Kit& kit) {
         kit.KitStart(1, 1, 0);
         kit.KitStop();
         kit.StartProgram("ROUTINES\\nothere.exe");
       }},
      {"wanders",
       [](kit::Kit& kit) {
         kit.KitStart(1, 1, 0);
         kit.KitStop();
         kit.StartProgram("ROUTINES\\stray.exe");
       }},
      {"fails",
       [](kit::Kit& kit) {
         if (kit.KitStart(40, 1, 0) != 0) kit.FatalKitError();
       }},
      {"waits",
       [](kit::Kit& kit) {
         kit.KitStart(1, 1, 0);
         kit.InstallFrameTimer(140);
         // Never returns by itself, so a run of "waits" ends only if the host stops it from inside
         // the wait, at the script's end or at quit.
         for (;;) kit.WaitFrameTick();
       }},
  };
};

TEST_F(GameFolder, HandOverLogsTheStartAndCarriesHeldKeys) {
  // The shot at 100 ms still shows the first program, which waits for a key. Escape going down
  // then ends it, and the second starts in the same millisecond. The dump and the release both
  // fall at 150 ms, so the run exits there and the last second is never waited out.
  const kit::HeadlessResult r =
      Run("wait 100ms\nshot first.png\nkey 1 down\nwait 50ms\ndump state.txt\nkey 1 up\nwait 1s");
  EXPECT_EQ(r.status, 3);
  const std::vector<std::string> expected = {
      "100 start ROUTINES\\SECOND.EXE", "100 text escape held", "100 text no keys waiting",
      "150 exit 3"};
  EXPECT_EQ(r.log, expected);
  EXPECT_EQ(r.textOut, "escape held\nno keys waiting\n");
  EXPECT_EQ(r.dumps.at("state.txt"), "level 3\nlives 5\n");

  // Pixels lie row by row, 320 to a row, so (10, 20) is at 20 * 320 + 10 = 6410. The palette has
  // three components an entry, which puts entry 1's red at index 3.
  const kit::Shot& shot = r.shots.at("first.png");
  EXPECT_EQ(shot.pixels[20 * 320 + 10], 1);
  EXPECT_EQ(shot.pixels[39 * 320 + 29], 1);
  EXPECT_EQ(shot.pixels[40 * 320 + 29], 0);
  EXPECT_EQ(shot.palette[3], 63);
}

TEST_F(GameFolder, RunsAreExactlyRepeatable) {
  const std::string script = "wait 33ms\ntype x\nwait 20ms\nkey 1 down\nwait 7t\nkey 1 up\nwait 1s";
  const kit::HeadlessResult a = Run(script);
  const kit::HeadlessResult b = Run(script);
  // Log lines begin with their millisecond, so equal logs mean equal timing as well as equal
  // order.
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.status, b.status);
}

TEST_F(GameFolder, WaysToEnd) {
  struct Case {
    const char* first;
    const char* script;
    int status;
    std::string lastLog;
    const char* error;  // part of stderr, or ""
  } cases[] = {
      {"returns", "", 0, "0 exit 0", ""},
      {"waits", "wait 2s", 0, "2000 exit 0", ""},              // the script ends the run
      {"waits", "wait 500ms\nquit\nwait 5s", 0, "500 exit 0", ""},
      {"lost", "", 1, "0 exit 1", "ROUTINES\\nothere.exe"},     // no such file
      {"wanders", "", 1, "0 exit 1", "ROUTINES\\stray.exe"},    // a file, but no program
      {"nobody", "", 1, "0 exit 1", "nobody"},
      {"fails", "", 1, "0 exit 1", "Not enough free base memory"},
  };
  for (const Case& c : cases) {
    const kit::HeadlessResult r = Run(c.script, c.first);
    EXPECT_EQ(r.status, c.status) << c.first;
    // Stops the test here, since back() on an empty log would be undefined.
    ASSERT_FALSE(r.log.empty()) << c.first;
    EXPECT_EQ(r.log.back(), c.lastLog) << c.first;
    // Finding an empty string succeeds at position 0, so a case that names no error passes
    // whatever stderr holds.
    EXPECT_NE(r.errorOut.find(c.error), std::string::npos) << c.first << ": " << r.errorOut;
  }
}

TEST_F(GameFolder, FatalKitErrorPrintsTheTextOnTheTextScreen) {
  const kit::HeadlessResult r = Run("", "fails");
  // A terminal gets it once, on standard error.
  EXPECT_EQ(r.textOut, "");
  EXPECT_EQ(r.errorOut, "Not enough free base memory\n");
  // The log records the text even though textOut stays empty.
  EXPECT_EQ(r.log.front(), "0 text Not enough free base memory");
}

TEST_F(GameFolder, FilesGoToTheOutputFolder) {
  kit::HeadlessOptions o;
  o.root = root.string();
  o.outputDir = root.string();
  // 150 ms at 22050 Hz is 3307.5 samples, cut to 3307; at two bytes each, plus 44 bytes of header,
  // the file comes to 6658 bytes.
  o.audioPath = (root / "run.wav").string();
  o.logPath = (root / "run.log").string();
  o.script = "wait 100ms\nshot s.png\nkey 1 down\nwait 50ms\ndump d.txt\nkey 1 up\nwait 1s";
  const kit::HeadlessResult r = kit::RunHeadless("first", programs, o);
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(fs::exists(root / "s.png"));
  EXPECT_TRUE(fs::exists(root / "d.txt"));
  std::ifstream log(root / "run.log");
  std::string line, all;
  while (std::getline(log, line)) all += line + "\n";
  EXPECT_EQ(all, "100 start ROUTINES\\SECOND.EXE\n100 text escape held\n"
                 "100 text no keys waiting\n150 exit 3\n");
  // 16-bit mono at 22050 Hz over the 150 ms of the run.
  EXPECT_EQ(fs::file_size(root / "run.wav"), 44u + 2u * 3307u);
}

}  // namespace
