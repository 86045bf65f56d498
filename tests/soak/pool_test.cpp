// The parent of the soak's games: as many at once as it has CPUs to run on,
// and it outlives a game that never ends: it stops it, keeps its folder and
// says how to replay it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the soak with these arguments; its output, and its exit status.
std::string RunSoak(const std::string& arguments, int& status) {
  const std::string soak = std::string(std::getenv("VOLTRANE_BINARY_DIR")) + "/tools/soak/soak";
  FILE* pipe = popen((soak + " " + arguments + " --game " + std::getenv("VOLTRANE_TEST_GAME_DIR")).c_str(), "r");
  std::string output;
  if (pipe == nullptr) return output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  status = pclose(pipe);
  return output;
}

// Without --jobs, one game a CPU it may run on (as taskset sets them), not
// one for every CPU online.
TEST(SoakPool, GamesAtOnceFollowTheCpusItMayUse) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const fs::path out = fs::path(testing::TempDir()) / ("voltrane_soak_jobs_" + std::to_string(getpid()));
  int status = -1;
  const std::string output = RunSoak("--games 1 --minutes 0.02 --out " + out.string(), status);
  sched_setaffinity(0, sizeof all, &all);
  fs::remove_all(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find(" on 1 workers "), std::string::npos) << output;
}

TEST(SoakPool, AGameOverItsWallTimeIsStoppedAndKept) {
  const fs::path out = fs::path(testing::TempDir()) / ("voltrane_soak_pool_" + std::to_string(getpid()));
  // Two games of three virtual hours take seconds of wall time: far more than
  // they are given.
  int status = -1;
  const std::string output = RunSoak("--games 2 --jobs 2 --minutes 180 --timeout 0.2 --out " + out.string(), status);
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
