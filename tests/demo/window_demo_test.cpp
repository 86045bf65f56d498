// A game played in the window, on an X server of the test's own, by a
// scripted player (xdotool: moves, clicks, P, Escape back to the menu),
// recorded there and ended with Ctrl+C; replayed on the headless host and,
// at full speed, in the window, it ends in the window run's own final state.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/demo/demo_runs.h"
#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;

class WindowDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(gameDir_.empty()) << "VOLTRANE_TEST_GAME_DIR not set";
    ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0)
        << "xdotool is missing: scripts/install-deps installs it";
    // Xvfb picks a free display and writes its number to the pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      server_ = 0;
    close(fds[1]);
    std::string number;
    char c = 0;
    while (server_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) GTEST_SKIP() << "no X server could start (Xvfb) to run the window on";
    display_ = ":" + number;
  }

  void TearDown() override {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
    }
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  std::vector<std::string> Environment(std::map<std::string, std::string> settings) const {
    settings["DISPLAY"] = display_;
    settings["SDL_AUDIODRIVER"] = "dummy";
    for (const char* name : {"VOLTRANE_HOST", "VOLTRANE_SCRIPT", "VOLTRANE_RECORD",
                             "VOLTRANE_REPLAY", "VOLTRANE_REPLAY_PACE", "SDL_VIDEODRIVER",
                             "WAYLAND_DISPLAY"})
      settings.emplace(name, "");
    return program_run::Environment(settings);
  }

  // The game in the window, in its own process; Ctrl+C does what it does in
  // a terminal, whatever this process does with the signal.
  void StartWindow(std::map<std::string, std::string> settings) {
    std::vector<std::string> env = Environment(std::move(settings));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = (gameDir_ / "ROUTINES" / "voltrane").string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    ASSERT_EQ(posix_spawn(&program_, program.c_str(), nullptr, &attr, argv, envp.data()), 0);
    posix_spawnattr_destroy(&attr);
  }

  // The exit status, -1 after a signal or a minute without an end.
  int WaitForExit() {
    for (int i = 0; i < 600; ++i) {
      int status = 0;
      if (waitpid(program_, &status, WNOHANG) == program_) {
        program_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }

  int Xdotool(const std::string& commands) const {
    return std::system(("DISPLAY=" + display_ + " xdotool " + commands + " >/dev/null").c_str());
  }

  // Until a window of that title is up (or 20 s went by).
  bool WaitForWindow(const std::string& title) const {
    for (int i = 0; i < 100; ++i) {
      if (Xdotool("search --name '^" + title + "$'") == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  }

  // Until the demo being recorded (NAME.partial until the run ends) says that
  // program started (or 20 s went by).
  static bool WaitForProgram(const fs::path& demo, const std::string& name) {
    for (int i = 0; i < 100; ++i) {
      if (program_run::ReadText(demo).find("\nprogram " + name + "\n") != std::string::npos)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  }

  const fs::path gameDir_ = demo_test::BuiltGame();
  demo_test::WorkFolder folder_{"window"};
  const fs::path& work_ = folder_.Path();
  std::string display_;
  pid_t server_ = 0, program_ = 0;
};

TEST_F(WindowDemo, AGamePlayedInTheWindowReplaysToTheSameEnd) {
  const fs::path demo = work_ / "game.demo", windowDump = work_ / "window.txt";
  StartWindow({{"VOLTRANE_RECORD", demo.string()}, {"VOLTRANE_DUMP_AT_EXIT", windowDump.string()},
               {"VOLTRANE_SCALE", "2"}});
  ASSERT_TRUE(WaitForWindow("Voltrane"));
  // Launch, follow with the paddle, the laser button, a pause and back, Escape.
  EXPECT_EQ(Xdotool("mousemove 640 512 sleep 0.3 click 1 sleep 0.4 "
                    "mousemove_relative 30 0 sleep 0.2 mousemove_relative -- -60 0 sleep 0.2 "
                    "click 3 sleep 0.3 mousemove_relative 45 0 sleep 0.3 "
                    "key p sleep 0.6 key p sleep 0.3 mousemove_relative -- -20 0 sleep 0.4 "
                    "key Escape"),
            0);
  ASSERT_TRUE(WaitForProgram(demo.string() + ".partial", "menu"));
  EXPECT_EQ(Xdotool("mousemove_relative 0 -40 sleep 0.3 click 1 sleep 0.8"), 0);
  kill(program_, SIGINT);
  ASSERT_EQ(WaitForExit(), 0);
  // Ctrl+C ends the run as closing the window does: the demo takes its place.
  EXPECT_FALSE(fs::exists(demo.string() + ".partial"));
  const std::string text = program_run::ReadText(demo);
  EXPECT_EQ(text.rfind("voltrane-demo 2\n", 0), 0u);
  EXPECT_NE(text.find("\nprogram menu\n"), std::string::npos);
  EXPECT_NE(text.find(" L1"), std::string::npos);
  EXPECT_NE(text.find(" +25"), std::string::npos);  // P
  EXPECT_NE(text.find("\nend "), std::string::npos);
  const std::string final = program_run::ReadText(windowDump);
  ASSERT_FALSE(final.empty());

  const demo_test::HeadlessReplay headless = demo_test::ReplayHeadless(gameDir_, demo, work_);
  EXPECT_EQ(headless.run.status, 0) << headless.run.err;
  EXPECT_EQ(headless.finalDump, final);

  // Watched again in the window at its pace, while someone presses keys and
  // clicks that change nothing; then as fast as it goes.
  const fs::path watchedDump = work_ / "watched.txt";
  StartWindow({{"VOLTRANE_REPLAY", demo.string()}, {"VOLTRANE_DUMP_AT_EXIT", watchedDump.string()}});
  ASSERT_TRUE(WaitForWindow("Voltrane"));
  EXPECT_EQ(Xdotool("mousemove_relative 70 0 click 1 sleep 0.5 key Escape sleep 0.3 key p "
                    "click 3 mousemove_relative -- -120 0"),
            0);
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(program_run::ReadText(watchedDump), final);
  fs::remove(watchedDump);
  StartWindow({{"VOLTRANE_REPLAY", demo.string()}, {"VOLTRANE_REPLAY_PACE", "max"},
               {"VOLTRANE_DUMP_AT_EXIT", watchedDump.string()}});
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(program_run::ReadText(watchedDump), final);

  // Closing the window (here Ctrl+C, which SDL turns into the same event)
  // ends a replay where it is: still in the game, short of the menu.
  fs::remove(watchedDump);
  StartWindow({{"VOLTRANE_REPLAY", demo.string()}, {"VOLTRANE_DUMP_AT_EXIT", watchedDump.string()}});
  ASSERT_TRUE(WaitForWindow("Voltrane"));
  kill(program_, SIGINT);
  EXPECT_EQ(WaitForExit(), 0);
  const std::string closed = program_run::ReadText(watchedDump);
  EXPECT_NE(closed.find("\nballLaunched "), std::string::npos) << closed;
}

// The lines "KIND T" of a timing trace, T in microseconds.
std::vector<long long> TraceTimes(const std::string& trace, const std::string& kind) {
  std::vector<long long> times;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(kind + " ", 0) == 0) times.push_back(std::stoll(line.substr(kind.size() + 1)));
  return times;
}

// The program's time at the demo's end, in seconds.
double DemoEnd(const std::string& demo) {
  const size_t at = demo.rfind("\nend ");
  return at == std::string::npos ? -1 : std::stod(demo.substr(at + 5));
}

std::map<std::string, std::string> DumpValues(const std::string& dump) {
  std::map<std::string, std::string> values;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);)
    values[line.substr(0, line.find(' '))] = line.substr(line.find(' ') + 1);
  return values;
}

// Mid-game the window is hidden for 10 s, then shown again and clicked: the
// game waits out the absence where it stood (no life lost, no timed effect
// running on), the click only brings it back, and the demo, which holds
// nothing of the absence, replays to the window's end.
TEST_F(WindowDemo, AGameWaitsOutTheWindowHiddenAndReplaysAcrossIt) {
  const fs::path demo = work_ / "away.demo", windowDump = work_ / "window.txt",
                 trace = work_ / "trace.txt";
  const auto start = std::chrono::steady_clock::now();
  StartWindow({{"VOLTRANE_RECORD", demo.string()}, {"VOLTRANE_DUMP_AT_EXIT", windowDump.string()},
               {"VOLTRANE_TRACE", trace.string()}, {"VOLTRANE_SCALE", "2"}});
  ASSERT_TRUE(WaitForWindow("voltrane"));
  EXPECT_EQ(Xdotool("mousemove 640 512 sleep 0.3 click 1 sleep 0.6 "
                    "search --name '^voltrane$' windowunmap --sync sleep 10 "
                    "windowmap --sync sleep 0.5 mousemove 640 512 click 1 sleep 0.3"),
            0);
  kill(program_, SIGINT);
  ASSERT_EQ(WaitForExit(), 0);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const std::string text = program_run::ReadText(demo), traced = program_run::ReadText(trace);
  const std::vector<long long> holds = TraceTimes(traced, "hold"),
                               resumes = TraceTimes(traced, "resume");
  ASSERT_EQ(holds.size(), 1u) << traced.substr(traced.size() > 2000 ? traced.size() - 2000 : 0);
  ASSERT_EQ(resumes, holds) << "the clock stood still while the window was away";
  EXPECT_LT(DemoEnd(text), wall - 9.5) << "the 10 s away are no time of the programs'";
  // The launch is the one click the program saw.
  size_t clicks = 0;
  for (size_t at = text.find(" L1"); at != std::string::npos; at = text.find(" L1", at + 1))
    ++clicks;
  EXPECT_EQ(clicks, 1u) << text;

  const std::string final = program_run::ReadText(windowDump);
  ASSERT_FALSE(final.empty());
  const fs::path headlessDump = work_ / "headless.txt";
  std::ofstream(work_ / "look.txt") << "wait " << holds[0] / 1000 << "ms\ndump before.txt\n";
  const program_run::Result replay = program_run::Execute(
      {(gameDir_ / "ROUTINES" / "voltrane").string()},
      program_run::Environment({{"VOLTRANE_HOST", "headless"},
                                {"VOLTRANE_REPLAY", demo.string()},
                                {"VOLTRANE_SCRIPT", (work_ / "look.txt").string()},
                                {"VOLTRANE_DUMP_AT_EXIT", headlessDump.string()},
                                {"DISPLAY", ""}}),
      work_, work_);
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(program_run::ReadText(headlessDump), final);

  // What the player left is what the player came back to.
  std::map<std::string, std::string> before = DumpValues(program_run::ReadText(work_ / "before.txt")),
                                     after = DumpValues(final);
  ASSERT_TRUE(before.contains("lives"));
  EXPECT_EQ(after["lives"], "5");
  EXPECT_EQ(after["ballLaunched"], "1");
  for (const char* name : {"lives", "level", "caughtCapsule", "shortPaddle", "longPaddle",
                           "multiball", "invertMouse", "glueStart", "laserStart",
                           "barrierStart", "capsuleKind0", "capsuleKind1", "capsuleKind2",
                           "capsuleKind3", "liveBalls"})
    EXPECT_EQ(before[name], after[name]) << name;
}

// With pause-when-away off the game runs on behind a hidden window.
TEST_F(WindowDemo, WithoutPauseWhenAwayTheGameRunsOnBehindAHiddenWindow) {
  const fs::path demo = work_ / "on.demo", trace = work_ / "trace.txt";
  const auto start = std::chrono::steady_clock::now();
  StartWindow({{"VOLTRANE_RECORD", demo.string()}, {"VOLTRANE_TRACE", trace.string()},
               {"VOLTRANE_PAUSE_WHEN_AWAY", "off"}, {"VOLTRANE_SCALE", "2"}});
  ASSERT_TRUE(WaitForWindow("voltrane"));
  EXPECT_EQ(Xdotool("search --name '^voltrane$' windowunmap --sync sleep 3 windowmap --sync "
                    "sleep 0.3"),
            0);
  kill(program_, SIGINT);
  ASSERT_EQ(WaitForExit(), 0);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(DemoEnd(program_run::ReadText(demo)), wall - 1.5);
  EXPECT_TRUE(TraceTimes(program_run::ReadText(trace), "hold").empty());
}

}  // namespace
