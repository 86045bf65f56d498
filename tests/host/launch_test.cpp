// The built programs pick the headless host from the environment.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* game = std::getenv("VOLTRANE_TEST_GAME_DIR");
    ASSERT_NE(game, nullptr) << "VOLTRANE_TEST_GAME_DIR not set";
    gameDir = game;
    work = fs::temp_directory_path() /
           ("host_launch_" + std::string(::testing::UnitTest::GetInstance()
                                             ->current_test_info()
                                             ->name()));
    fs::remove_all(work);
    fs::create_directories(work);
  }
  void TearDown() override { fs::remove_all(work); }

  // Runs ROUTINES/start in the game folder with the given settings; the exit
  // status, and stderr in errors.
  int Run(const std::string& settings, const std::string& script) {
    std::ofstream(work / "script.txt") << script;
    const std::string command = "cd '" + gameDir.string() + "' && env VOLTRANE_HOST=headless " +
                                "VOLTRANE_SCRIPT='" + (work / "script.txt").string() + "' " +
                                settings + " ROUTINES/start >'" + (work / "out.txt").string() +
                                "' 2>'" + (work / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream err(work / "err.txt");
    std::stringstream text;
    text << err.rdbuf();
    errors = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path gameDir, work;
  std::string errors;
};

TEST_F(Launch, HeadlessRunWritesLogAndShot) {
  const std::string log = (work / "run.log").string();
  const std::string shot = (work / "s.png").string();
  EXPECT_EQ(Run("VOLTRANE_LOG='" + log + "' VOLTRANE_CLOCK=08:30:00 VOLTRANE_SEED=7",
                "wait 500ms\nshot " + shot + "\nwait 100ms\n"),
            0)
      << errors;
  EXPECT_TRUE(fs::exists(shot));
  std::ifstream in(log);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_EQ(last, "600 exit 0");
}

TEST_F(Launch, BadSettingsEndWithStatusTwo) {
  struct Case {
    const char* settings;
    const char* script;
    const char* message;
  } cases[] = {
      {"VOLTRANE_SEED=abc", "wait 1s", "VOLTRANE_SEED"},
      {"VOLTRANE_CLOCK=99:00:00", "wait 1s", "clock"},
      {"", "wait 1s\nfly away\n", "script line 2: unknown command 'fly'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.settings, c.script), 2) << c.settings << " " << c.script;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
  EXPECT_EQ(Run("VOLTRANE_SCRIPT=/nonexistent/script.txt", ""), 2);
}

}  // namespace
