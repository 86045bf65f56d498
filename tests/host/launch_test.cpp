// The built programs pick the headless host from the environment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;

class Launch : public program_run::GameFolderTest {
 protected:
  // Runs ROUTINES/start in the game folder with the given settings (headless
  // unless they say otherwise, and never with a display); the exit status,
  // and stderr in errors.
  int Run(const std::string& settings, const std::string& script,
          const std::string& program = "start") {
    std::ofstream(work / "script.txt") << script;
    const std::string command =
        "cd '" + gameDir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
        "-u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" + work.string() + "' " +
        "VOLTRANE_HOST=headless VOLTRANE_SCRIPT='" + (work / "script.txt").string() + "' " +
        settings + " ROUTINES/" + program + " >'" + (work / "out.txt").string() + "' 2>'" +
        (work / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream err(work / "err.txt");
    std::stringstream text;
    text << err.rdbuf();
    errors = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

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
      {"VOLTRANE_CLOCK=99:00:00", "wait 1s", "VOLTRANE_CLOCK"},
      {"", "wait 1s\nfly away\n", "script line 2: unknown command 'fly'"},
      {"VOLTRANE_TRACE=/nonexistent/trace.txt", "wait 1s", "VOLTRANE_TRACE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.settings, c.script), 2) << c.settings << " " << c.script;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
  EXPECT_EQ(Run("VOLTRANE_SCRIPT=/nonexistent/script.txt", ""), 2);
}

// A level set by its folder or by its name in the player's data folder: its
// first level is played in place of the game's; a set that is not there, or
// both given, ends the run before it starts.
TEST_F(Launch, ALevelSetIsFoundByItsFolderOrItsName) {
  const fs::path set = work / "data/voltrane/sets/spring";
  fs::create_directories(set);
  // The game's second level as the set's first: its bricks tell it apart.
  fs::copy_file(gameDir / "DATA/LEVELS/vol2.dat", set / "vol1.dat");
  const std::string dump = (work / "d.txt").string();
  const std::string script = "wait 300ms\ndump " + dump + "\n";
  const auto bricks = [&](const std::string& settings) {
    fs::remove(dump);
    EXPECT_EQ(Run(settings, script, "voltrane"), 0) << settings << ": " << errors;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("bricks ")) return line;
    return std::string("no bricks in the dump");
  };
  const std::string data = "XDG_DATA_HOME='" + (work / "data").string() + "' ";
  const std::string shipped = bricks(data);
  const std::string byName = bricks(data + "VOLTRANE_SET=spring");
  const std::string byFolder = bricks("VOLTRANE_LEVELS='" + set.string() + "'");
  EXPECT_NE(byName, shipped);
  EXPECT_EQ(byFolder, byName);
  const struct {
    const char* settings;
    const char* line;
  } refused[] = {
      {"VOLTRANE_SET=autumn",
       "VOLTRANE_SET must be the name of a level set, got 'autumn' (no folder '"},
      {"VOLTRANE_LEVELS=/nonexistent/set",
       "VOLTRANE_LEVELS must be the path of a folder of levels, got '/nonexistent/set'"},
      {"VOLTRANE_SET=spring VOLTRANE_LEVELS=/tmp",
       "VOLTRANE_LEVELS and VOLTRANE_SET cannot both be set: a run plays one level set"},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(Run(data + c.settings, script, "voltrane"), 2) << c.settings;
    EXPECT_EQ(errors.rfind(c.line, 0), 0u) << errors;
  }
}

// The window's settings are checked before any display is looked for: one
// line naming the setting, the value and what it takes.
TEST_F(Launch, BadWindowSettingsEndBeforeTheRunStarts) {
  const struct {
    const char* settings;
    const char* line;
  } cases[] = {
      {"VOLTRANE_SCALE=0", "VOLTRANE_SCALE must be a whole number from 1 to 16, got '0'"},
      {"VOLTRANE_SCALE=99", "VOLTRANE_SCALE must be a whole number from 1 to 16, got '99'"},
      {"VOLTRANE_SCALE=abc", "VOLTRANE_SCALE must be a whole number from 1 to 16, got 'abc'"},
      {"VOLTRANE_MOUSE_SPEED=-2",
       "VOLTRANE_MOUSE_SPEED must be a number above 0 and at most 100, got '-2'"},
      {"VOLTRANE_MOUSE_SPEED=abc",
       "VOLTRANE_MOUSE_SPEED must be a number above 0 and at most 100, got 'abc'"},
      {"VOLTRANE_MOUSE_SPEED=nan",
       "VOLTRANE_MOUSE_SPEED must be a number above 0 and at most 100, got 'nan'"},
      {"VOLTRANE_FULLSCREEN=maybe",
       "VOLTRANE_FULLSCREEN must be 1 or 0 (or yes/no, true/false, on/off), got 'maybe'"},
      {"VOLTRANE_PIXEL_PERFECT=2",
       "VOLTRANE_PIXEL_PERFECT must be 1 or 0 (or yes/no, true/false, on/off), got '2'"},
      {"VOLTRANE_SEED=-1", "VOLTRANE_SEED must be a whole number from 0 to 4294967295, got '-1'"},
      {"VOLTRANE_SEED=4294967296",
       "VOLTRANE_SEED must be a whole number from 0 to 4294967295, got '4294967296'"},
      {"VOLTRANE_TRACE=/nonexistent/trace.txt",
       "VOLTRANE_TRACE must be the path of a file that can be written, got "
       "'/nonexistent/trace.txt' (No such file or directory)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(std::string("VOLTRANE_HOST= ") + c.settings, ""), 2) << c.settings;
    EXPECT_EQ(errors, std::string(c.line) + "\n");
  }
  EXPECT_EQ(Run("VOLTRANE_HOST=foo", ""), 2);
  EXPECT_EQ(errors,
            "VOLTRANE_HOST must be window (a window on the display, the default) or headless (no "
            "window or device: virtual time, input from a script), got 'foo'\n");
  // A script that is a folder would read as no script at all.
  EXPECT_EQ(Run("VOLTRANE_SCRIPT='" + work.string() + "'", ""), 2);
  EXPECT_EQ(errors, "VOLTRANE_SCRIPT must be the path of a readable script file, got '" +
                        work.string() + "' (a folder)\n");
}

// With no display the window host stops at once, unless SDL_VIDEODRIVER asks
// for a driver that shows nothing; good settings get that far.
TEST_F(Launch, NoDisplayEndsWithStatusOneAndSaysHowToRunWithoutOne) {
  const std::string noDisplay =
      "No display: no X or Wayland display to open a window on (to run without one, set "
      "VOLTRANE_HOST=headless)\n";
  for (const char* settings :
       {"VOLTRANE_HOST=", "VOLTRANE_HOST=window",
        "VOLTRANE_HOST= VOLTRANE_SCALE=16 VOLTRANE_FULLSCREEN=Yes VOLTRANE_PIXEL_PERFECT=on "
        "VOLTRANE_MOUSE_SPEED=0.5 VOLTRANE_SEED=4294967295"}) {
    EXPECT_EQ(Run(settings, ""), 1) << settings;
    EXPECT_EQ(errors, noDisplay) << settings;
  }
}

// The intro, the menu and NEW GAME with the timing trace on: every line in
// its form, each wait's wake paired with its sleep, and on virtual time
// every tick exactly at its deadline, the game's 1/140 s apart.
TEST_F(Launch, TheTraceOfAHeadlessRunIsExact) {
  const fs::path trace = work / "trace.txt";
  ASSERT_EQ(Run("VOLTRANE_TRACE='" + trace.string() + "'",
                "wait 3s\ntype x\nwait 1s\nmouse 150 52\nbutton left down\nwait 100ms\n"
                "button left up\nwait 4s\nbutton left down\nwait 100ms\nbutton left up\n"
                "wait 3s\n"),
            0)
      << errors;
  std::ifstream in(trace);
  const std::regex form(
      "program [a-z]+ [0-9]+|(sleep|wake) [0-9]+ [0-9]+|(tick|retrace|present) [0-9]+");
  std::vector<std::string> programs;
  std::map<std::string, std::set<long long>> tickSteps;
  long long last = 0, sleepDeadline = -1, lastTick = -1;
  std::string line, previous;
  int ticks = 0;
  while (std::getline(in, line)) {
    ASSERT_TRUE(std::regex_match(line, form)) << line;
    std::istringstream fields(line);
    std::string kind, name;
    long long t = 0, deadline = 0;
    fields >> kind;
    if (kind == "program") fields >> name;
    fields >> t >> deadline;
    EXPECT_GE(t, last) << line;
    last = t;
    if (kind == "program") {
      programs.push_back(name);
      lastTick = -1;
    } else if (kind == "sleep") {
      sleepDeadline = deadline;
    } else if (kind == "wake") {
      EXPECT_EQ(deadline, sleepDeadline) << line;
      sleepDeadline = -1;
    } else if (kind != "present") {
      // A tick or retrace comes straight after its wake, exactly at the deadline.
      EXPECT_EQ(previous, "wake " + std::to_string(t) + " " + std::to_string(t)) << line;
    }
    // Ticks in a row, no other wait between them.
    if (previous.rfind("wake", 0) == 0 && kind != "tick") lastTick = -1;
    if (kind == "tick") {
      ++ticks;
      if (lastTick >= 0) tickSteps[programs.back()].insert(t - lastTick);
      lastTick = t;
    }
    previous = line;
  }
  EXPECT_EQ(programs, (std::vector<std::string>{"start", "menu", "voltrane"}));
  EXPECT_GT(ticks, 500);
  EXPECT_EQ(tickSteps["menu"], (std::set<long long>{20000}));
  EXPECT_EQ(tickSteps["voltrane"], (std::set<long long>{7142, 7143}));
}

// A file the run writes for itself that cannot be written (here: the disk is
// full) is said once on standard error; the run ends as it would without it.
TEST_F(Launch, AFullDiskUnderTheRunsOwnFilesIsSaidOnce) {
  ASSERT_TRUE(fs::exists("/dev/full"));
  // Up to the menu, so that the dump at the end has a state to write.
  const std::string toTheMenu = "wait 4200ms\ntype x\nwait 2s\n";
  for (const char* setting : {"VOLTRANE_LOG", "VOLTRANE_TRACE", "VOLTRANE_DUMP_AT_EXIT"}) {
    EXPECT_EQ(Run(std::string(setting) + "=/dev/full", toTheMenu), 0) << setting;
    EXPECT_EQ(errors, "cannot write '/dev/full' (No space left on device)\n") << setting;
  }
}

// A program whose path is longer than the system can name (PATH_MAX) cannot
// know its game folder: the run ends at once, not in the current folder.
TEST_F(Launch, AProgramTooDeepToNameItsPlaceEndsWithStatusOne) {
  int folder = ::open(work.c_str(), O_DIRECTORY | O_RDONLY);
  ASSERT_GE(folder, 0);
  const std::string step(200, 'd');
  for (size_t length = work.string().size(); length <= PATH_MAX; length += step.size() + 1) {
    ASSERT_EQ(::mkdirat(folder, step.c_str(), 0755), 0);
    const int deeper = ::openat(folder, step.c_str(), O_DIRECTORY | O_RDONLY);
    ::close(folder);
    ASSERT_GE(deeper, 0);
    folder = deeper;
  }
  ASSERT_EQ(::mkdirat(folder, "ROUTINES", 0755), 0);
  const std::string program = program_run::ReadText(gameDir / "ROUTINES" / "start");
  const int copy = ::openat(folder, "ROUTINES/start", O_WRONLY | O_CREAT | O_TRUNC, 0755);
  ASSERT_GE(copy, 0);
  ASSERT_EQ(::write(copy, program.data(), program.size()), static_cast<ssize_t>(program.size()));
  ::close(copy);

  const std::string err = (work / "err.txt").string();
  std::vector<std::string> env = program_run::Environment({{"VOLTRANE_HOST", "headless"}});
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char path[] = "ROUTINES/start";
  char* argv[] = {path, nullptr};
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (e < 0 || ::dup2(e, 2) < 0 || ::fchdir(folder) != 0) ::_exit(127);
    ::execve(path, argv, envp.data());
    ::_exit(127);
  }
  ::close(folder);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The standard library's removal names every path in full, which this one is not.
  ASSERT_EQ(std::system(("rm -rf '" + (work / step).string() + "'").c_str()), 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // A sanitizer build says first that it cannot name the program either.
  const std::string said = program_run::ReadText(err);
  EXPECT_TRUE(
      said.ends_with("Cannot find the game folder: this program's own path cannot be read "
                     "(File name too long)\n"))
      << said;
}

}  // namespace
