// The parent of the soak's games outlives a game that never ends: it stops
// it, keeps its folder and says how to replay it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(SoakPool, AGameOverItsWallTimeIsStoppedAndKept) {
  const fs::path out = fs::path(testing::TempDir()) / ("voltrane_soak_pool_" + std::to_string(getpid()));
  const std::string soak = std::string(std::getenv("VOLTRANE_BINARY_DIR")) + "/tools/soak/soak";
  // Two games of three virtual hours take seconds of wall time: far more than
  // they are given.
  const std::string command = soak + " --games 2 --jobs 2 --minutes 180 --timeout 0.2 --game " +
                              std::getenv("VOLTRANE_TEST_GAME_DIR") + " --out " + out.string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  for (const char* seed : {"1", "2"}) {
    EXPECT_NE(output.find(std::string("BROKEN game ") + seed + ": no end after"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(out / (std::string("game-") + seed) / "run-1.txt"));
  }
  EXPECT_NE(output.find("replay: cd "), std::string::npos) << output;
  EXPECT_NE(output.find("broken: 2"), std::string::npos) << output;
  fs::remove_all(out);
}

}  // namespace
