#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

class FilesTest : public KitTest {
 protected:
  FilesTest() { kit.Machine().root = dir.Path(); }
  ScratchDir dir;
};

TEST_F(FilesTest, HostPathTurnsDosPathsIntoPathsBelowTheRoot) {
  kit.Machine().root = "/games/volt";
  EXPECT_EQ(kit.HostPath("DATA\\SFX\\bounce.wav"), "/games/volt/DATA/SFX/bounce.wav");
  EXPECT_EQ(kit.HostPath("settings.cfg"), "/games/volt/settings.cfg");
  kit.Machine().root = "/games/volt/";
  EXPECT_EQ(kit.HostPath("DATA\\thin2.fnt"), "/games/volt/DATA/thin2.fnt");
}

TEST_F(FilesTest, ReadFileResults) {
  const std::string bytes("\0\1\2level\xff", 9);
  dir.Write("DATA/LEVELS/vol1.dat", bytes);
  std::vector<uint8_t> out;
  EXPECT_EQ(kit.ReadFile("DATA\\LEVELS\\vol1.dat", out), 0);
  EXPECT_EQ(std::string(out.begin(), out.end()), bytes);
  dir.Write("empty.dat", "");
  EXPECT_EQ(kit.ReadFile("empty.dat", out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(kit.ReadFile("DATA\\LEVELS\\vol2.dat", out), kit::kErrOpenFile);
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
  EXPECT_EQ(entries, 1);
  // A folder that does not exist.
  EXPECT_FALSE(kit.WriteFileAtomic("NOPE\\level.dat", data));
}

}  // namespace
}  // namespace kit_test
