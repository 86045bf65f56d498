// The built programs find their game folder from their own place, whatever
// the current folder and however they were started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/level_file.h"
#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;
using program_run::Logged;

// Runs the programs from a current folder that is not theirs, so a path wrongly taken from the
// current folder shows up as a missing file or one in the wrong place.
class StartFromAnywhere : public program_run::GameFolderTest {
 protected:
  void SetUp() override {
    // The base goes first, as work belongs to it and is used on the next line.
    GameFolderTest::SetUp();
    fs::create_directories(work / "elsewhere");
  }
};

TEST_F(StartFromAnywhere, TheIntroHandsOverToTheMenuOfItsOwnFolder) {
  fs::create_symlink(gameDir / "ROUTINES/start", work / "voltrane");
  const struct {
    const char* how;
    // A relative path here counts from work/elsewhere, the folder the program is run in.
    fs::path program;
  } starts[] = {
      {"by its full path", gameDir / "ROUTINES/start"},
      {"by a relative path", fs::relative(gameDir / "ROUTINES/start", work / "elsewhere")},
      {"through a link in another folder", work / "voltrane"},
  };
  for (const auto& start : starts) {
    const program_run::Result run =
        program_run::Run(start.program, work / "elsewhere", work,
                         "wait 3s\ntype x\nwait 2s\nshot menu.png\ndump menu.txt\n");
    EXPECT_EQ(run.status, 0) << start.how << ": " << run.err;
    EXPECT_TRUE(Logged(run, "start ROUTINES\\menu.exe")) << start.how;
    // Pictures and dumps go where the player asked for them.
    EXPECT_TRUE(fs::exists(work / "elsewhere/menu.png")) << start.how;
    EXPECT_TRUE(fs::exists(work / "elsewhere/menu.txt")) << start.how;
    EXPECT_FALSE(fs::exists(gameDir / "menu.png")) << start.how;
    // Otherwise the next start could pass the exists checks on files left by this one.
    fs::remove(work / "elsewhere/menu.png");
    fs::remove(work / "elsewhere/menu.txt");
  }
}

TEST_F(StartFromAnywhere, TheEditorSavesInItsGameFolder) {
  // A game folder of the test's own, so that the build's stays untouched.
  const fs::path game = work / "game";
  // Makes game as well, which the copies below need to exist.
  fs::create_directories(game / "ROUTINES");
  fs::copy(gameDir / "DATA", game / "DATA", fs::copy_options::recursive);
  // A copy and not a link: a program started through a link uses the folder the link points to, as
  // the test above shows, and the save would land in the build's.
  fs::copy_file(gameDir / "ROUTINES/voledit", game / "ROUTINES/voledit");
  const program_run::Result run =
      program_run::Run(game / "ROUTINES/voledit", work / "elsewhere", work,
                       "type n\nwait 207ms\nkey 57 down\nwait 100ms\nkey 57 up\nwait 100ms\n"
                       "key 1 down\nwait 500ms\n");
  // Stops here on failure, as there may then be no level.dat to decode.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(work / "elsewhere/level.dat"));
  const std::string bytes = program_run::ReadText(game / "level.dat");
  level_file::Field field{};
  ASSERT_TRUE(level_file::Decode(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), field));
  EXPECT_EQ(field[level_file::CellIndex(1, 1)], 1) << "the brick placed under the cursor";
}

}  // namespace
