/*
 * Checks the kit's file access against real folders on disk: how DOS-style names turn into paths,
 * which folder a read or a save uses, and what a failure leaves behind. Tests set up files through
 * ScratchDir, act through the kit or PosixGameFiles, and then look at the folders themselves. The
 * simple fixture has one folder for reads and saves; the installed-game fixture has a shipped
 * folder that saves must leave alone and a player's folder that reads try first. Recovery files,
 * the last resort after a failed save, have tests of their own.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/game_folders.h"
#include "platform/files/posix_game_files.h"
#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

class FilesTest : public KitTest {
 protected:
  FilesTest() { files = kit::PosixGameFiles(dir.Path()); }
  ScratchDir dir;
};

TEST(NativePath, TurnsDosPathsIntoPathsBelowTheRoot) {
  EXPECT_EQ(kit::NativePath("/games/volt", "DATA\\SFX\\bounce.wav"),
            "/games/volt/DATA/SFX/bounce.wav");
  EXPECT_EQ(kit::NativePath("/games/volt", "settings.cfg"), "/games/volt/settings.cfg");
  EXPECT_EQ(kit::NativePath("/games/volt/", "DATA\\thin2.fnt"), "/games/volt/DATA/thin2.fnt");
}

TEST_F(FilesTest, ReadFileResults) {
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  const std::string bytes("\0\1\2level\xff", 9);
  dir.Write("DATA/LEVELS/vol1.dat", bytes);
  std::vector<uint8_t> out;
  EXPECT_EQ(kit.ReadFile("DATA\\LEVELS\\vol1.dat", out), 0);
  EXPECT_EQ(std::string(out.begin(), out.end()), bytes);
  dir.Write("empty.dat", "");
  // An empty file is a success, and it must also clear the nine bytes left in out by the read
  // before.
  EXPECT_EQ(kit.ReadFile("empty.dat", out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(kit.ReadFile("DATA\\LEVELS\\vol2.dat", out), kit::kErrOpenFile);
  // A folder counts as found but unreadable, so it gives a different error from a missing file.
  EXPECT_EQ(kit.ReadFile("DATA\\LEVELS", out), kit::kErrReadFile);
  EXPECT_TRUE(out.empty());
}

TEST_F(FilesTest, WriteFileAtomicReplacesTheFileWhole) {
  dir.Write("level.dat", "old contents");
  ::chmod((dir.Path() + "/level.dat").c_str(), 0640);
  const std::vector<uint8_t> data = {'n', 'e', 'w', 0, 1};
  EXPECT_TRUE(kit.WriteFileAtomic("level.dat", data));
  EXPECT_EQ(dir.Read("level.dat"), std::string("new\0\1", 5));
  struct stat st {};
  ASSERT_EQ(::stat((dir.Path() + "/level.dat").c_str(), &st), 0);
  // The new file takes over the old one's mode; 0640 differs from the 0600 that mkstemp gives, so
  // a lost mode would show.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_TRUE(kit.WriteFileAtomic("fresh.dat", data));
  EXPECT_EQ(dir.Read("fresh.dat").size(), 5u);
  // Nothing but the two files is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  // The target is a folder that holds a file: the rename cannot replace it.
  dir.Write("level.dat/keep", "kept");
  const std::vector<uint8_t> data = {1, 2, 3};
  EXPECT_FALSE(kit.WriteFileAtomic("level.dat", data));
  EXPECT_EQ(dir.Read("level.dat/keep"), "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  // The iterator does not go into subfolders, so the one entry is the level.dat folder and a
  // leftover temporary would make two.
  EXPECT_EQ(entries, 1);
  // A folder that does not exist.
  EXPECT_FALSE(kit.WriteFileAtomic("NOPE\\level.dat", data));
}

}  // namespace
}  // namespace kit_test

namespace kit_test {
namespace {

// An installed game: the shipped files in the game folder, the player's own
// in a folder that does not exist before the first save.
class PlayersFolderTest : public KitTest {
 protected:
  PlayersFolderTest() {
    // The second folder is only a path at this point; a save has to make both share and voltrane.
    files =
        kit::PosixGameFiles(kit::GameFolders{game.Path(), home.Path() + "/share/voltrane", "", {}});
  }
  ScratchDir game, home;
};

TEST_F(PlayersFolderTest, APlayersFileTakesThePlaceOfTheShippedOne) {
  game.Write("DATA/LEVELS/vol1.dat", "shipped 1");
  game.Write("DATA/LEVELS/vol2.dat", "shipped 2");
  home.Write("share/voltrane/DATA/LEVELS/vol1.dat", "mine");
  const struct {
    const char* path;
    int result;
    const char* bytes;
  } cases[] = {
      {"DATA\\LEVELS\\vol1.dat", 0, "mine"},
      {"DATA\\LEVELS\\vol2.dat", 0, "shipped 2"},
      {"DATA\\LEVELS\\vol3.dat", kit::kErrOpenFile, ""},
      {"level.dat", kit::kErrOpenFile, ""},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> out;
    EXPECT_EQ(kit.ReadFile(c.path, out), c.result) << c.path;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.path;
  }
  // A player's entry that cannot be read is reported, not passed over.
  game.Write("settings.cfg", "0.5");
  // Writing a file below settings.cfg makes settings.cfg itself a folder. The shipped copy is
  // readable, yet falling back to it would hide the trouble with the player's own.
  home.Write("share/voltrane/settings.cfg/oops", "");
  std::vector<uint8_t> out;
  EXPECT_EQ(kit.ReadFile("settings.cfg", out), kit::kErrReadFile);
}

TEST_F(PlayersFolderTest, SavesGoToThePlayersFolderMadeForThePlayerAlone) {
  game.Write("level.dat", "shipped");
  const std::vector<uint8_t> data = {'n', 'e', 'w'};
  ASSERT_TRUE(kit.WriteFileAtomic("level.dat", data));
  // The second save needs DATA and LEVELS as well, which must appear in the player's folder and
  // not beside the shipped files.
  ASSERT_TRUE(kit.WriteFileAtomic("DATA\\LEVELS\\vol1.dat", data));
  EXPECT_EQ(home.Read("share/voltrane/level.dat"), "new");
  EXPECT_EQ(home.Read("share/voltrane/DATA/LEVELS/vol1.dat"), "new");
  EXPECT_EQ(game.Read("level.dat"), "shipped");
  EXPECT_FALSE(std::filesystem::exists(game.Path() + "/DATA"));
  std::vector<uint8_t> out;
  EXPECT_EQ(kit.ReadFile("level.dat", out), 0);
  EXPECT_EQ(std::string(out.begin(), out.end()), "new");
  for (const char* folder : {"share", "share/voltrane", "share/voltrane/DATA/LEVELS"}) {
    struct stat st {};
    ASSERT_EQ(::stat((home.Path() + "/" + folder).c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
}

TEST_F(PlayersFolderTest, ASaveThatCannotMakeItsFolderFails) {
  // A plain file named share blocks the making of share/voltrane, and the failed save must not
  // remove it.
  home.Write("share", "a file where the folder should be");
  const std::vector<uint8_t> data = {1};
  EXPECT_FALSE(kit.WriteFileAtomic("level.dat", data));
  EXPECT_EQ(home.Read("share"), "a file where the folder should be");
}

}  // namespace
}  // namespace kit_test

namespace kit_test {
namespace {

// A save killed between making its temporary file and the rename leaves the
// file behind; the next save of the same file clears such leftovers, and
// nothing else.
TEST_F(FilesTest, ASaveClearsTheLeftoversOfItsOwnKilledSaves) {
  // A leftover is the saved file's full name, then .saving- and exactly six letters or digits. The
  // cases marked false do not have that form.
  const struct {
    const char* name;
    bool leftover;
  } cases[] = {
      {"level.dat.saving-Ab12Cd", true},   {"level.dat.saving-000000", true},
      {"level.dat.saving-Ab12C", false},   // not six letters
      {"level.dat.saving-Ab12C!", false},  // not mkstemp's letters
      {"level.dat.backup", false},         {"level.dat.Ab12Cd", false},
      {"other.dat.saving-Ab12Cd", false},  // another file's
      {"xlevel.dat.saving-Ab12Cd", false},
  };
  for (const auto& c : cases) dir.Write(c.name, "left");
  // Folder has six letters, so the name fits the form and only its being a folder protects it.
  dir.Write("level.dat.saving-Folder/inside", "a folder of that name");
  // A save still under way holds a lock on its file: not a leftover.
  dir.Write("level.dat.saving-Live01", "being written");
  // flock ties the lock to this opening of the file, so a save that opens it again meets the lock
  // even within one process. The descriptor must stay open until the save is done.
  const int live = ::open((dir.Path() + "/level.dat.saving-Live01").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  const std::vector<uint8_t> data = {7, 7};
  ASSERT_TRUE(kit.WriteFileAtomic("level.dat", data));
  ::close(live);
  for (const auto& c : cases)
    EXPECT_EQ(std::filesystem::exists(dir.Path() + "/" + c.name), !c.leftover) << c.name;
  EXPECT_EQ(dir.Read("level.dat.saving-Folder/inside"), "a folder of that name");
  EXPECT_EQ(dir.Read("level.dat.saving-Live01"), "being written");
  EXPECT_EQ(dir.Read("level.dat"), std::string("\7\7"));
}

// After a failed save the bytes go to the first of the player's folders that
// takes them, made for the player alone, never over another file.
TEST(RecoveryFile, GoesToTheFirstFolderThatTakesItAndNeverOverAnother) {
  ScratchDir home;
  const std::string data = home.Path() + "/data/voltrane", state = home.Path() + "/state/voltrane";
  kit::PosixGameFiles files(kit::GameFolders{home.Path() + "/game", "", "", {data, state}});
  const std::vector<uint8_t> bytes = {1, 2, 3};
  std::string reason;
  EXPECT_EQ(files.WriteRecoveryFile("level.dat", bytes, reason), data + "/level.dat.recovered");
  EXPECT_EQ(files.WriteRecoveryFile("level.dat", bytes, reason), data + "/level.dat.recovered.2");
  EXPECT_EQ(home.Read("data/voltrane/level.dat.recovered"), "\1\2\3");
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The data folder cannot be made (a file is in its way): the state folder.
  home.Write("blocked", "");
  const std::string blocked = home.Path() + "/blocked/voltrane";
  kit::PosixGameFiles second(kit::GameFolders{home.Path() + "/game", "", "", {blocked, state}});
  // Only the last part of the DOS path is kept, so DATA and LEVELS are not made again in the
  // recovery folder.
  EXPECT_EQ(second.WriteRecoveryFile("DATA\\LEVELS\\vol1.dat", bytes, reason),
            state + "/vol1.dat.recovered");

  kit::PosixGameFiles nowhere(kit::GameFolders{home.Path() + "/game", "", "", {blocked}});
  // An empty path means that nothing was written; reason then says why, here in the system's words
  // for ENOTDIR.
  EXPECT_EQ(nowhere.WriteRecoveryFile("level.dat", bytes, reason), "");
  EXPECT_EQ(reason, "Not a directory");
  kit::PosixGameFiles none(home.Path() + "/game");
  EXPECT_EQ(none.WriteRecoveryFile("level.dat", bytes, reason), "");
  EXPECT_EQ(reason, "no folder of the player's to keep it in");
}

TEST(RecoveryFolders, TheDataFolderThenTheStateFolderByTheXdgRules) {
  // A variable that is null, empty or relative is passed over for the default below home, and home
  // must be absolute too. Without a usable home that entry drops out, as with /x/data alone, and a
  // folder named twice is listed once.
  const struct {
    const char *data, *state, *home;
    std::vector<std::string> folders;
  } cases[] = {
      {nullptr,
       nullptr,
       "/home/me",
       {"/home/me/.local/share/voltrane", "/home/me/.local/state/voltrane"}},
      {"/x/data", "/x/state", "/home/me", {"/x/data/voltrane", "/x/state/voltrane"}},
      {"relative",
       "",
       "/home/me",
       {"/home/me/.local/share/voltrane", "/home/me/.local/state/voltrane"}},
      {"/x/data", nullptr, nullptr, {"/x/data/voltrane"}},
      {"/same", "/same", nullptr, {"/same/voltrane"}},
      {nullptr, nullptr, nullptr, {}},
      {nullptr, nullptr, "not/absolute", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kit::RecoveryFolders(c.data, c.state, c.home), c.folders)
        << (c.data ? c.data : "-") << " " << (c.state ? c.state : "-") << " "
        << (c.home ? c.home : "-");
}

}  // namespace
}  // namespace kit_test
