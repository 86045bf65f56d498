// Runs a built program as a player would start it: its own process, a
// current folder of the test's choosing, the headless host and a script.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace program_run {

namespace fs = std::filesystem;

struct Result {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  long peakKb = 0;  // the most memory it held (resident), in KiB
  std::string out, err;
  std::vector<std::string> log;  // the headless event log, without the times
};

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process's environment with changes: NAME -> VALUE sets, NAME -> ""
// removes (an empty value is never what these tests mean).
inline std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (!value.empty()) env.push_back(name + "=" + value);
  return env;
}

// Runs argv[0] (a path) with those arguments and that environment in folder,
// its output into work/out.txt and work/err.txt; the exit status.
inline Result Execute(std::vector<std::string> argv, std::vector<std::string> env,
                      const fs::path& folder, const fs::path& work) {
  std::vector<char*> args, envp;
  for (std::string& a : argv) args.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const std::string out = (work / "out.txt").string(), err = (work / "err.txt").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(folder.c_str()) != 0)
      ::_exit(127);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  Result result;
  if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status))
    result.status = WEXITSTATUS(status);
  result.peakKb = usage.ru_maxrss;
  result.out = ReadText(out);
  result.err = ReadText(err);
  return result;
}

// Runs program in folder with the headless host and the script; work holds
// the script, the log and the captured output.
inline Result Run(const fs::path& program, const fs::path& folder, const fs::path& work,
                  const std::string& script, std::map<std::string, std::string> settings = {}) {
  std::ofstream(work / "script.txt") << script;
  settings.emplace("VOLTRANE_HOST", "headless");
  settings["VOLTRANE_SCRIPT"] = (work / "script.txt").string();
  settings["VOLTRANE_LOG"] = (work / "run.log").string();
  fs::remove(work / "run.log");
  Result result = Execute({program.string()}, Environment(settings), folder, work);
  std::istringstream log(ReadText(work / "run.log"));
  for (std::string line; std::getline(log, line);)
    result.log.push_back(line.substr(line.find(' ') + 1));
  return result;
}

inline bool Logged(const Result& run, const std::string& event) {
  for (const std::string& line : run.log)
    if (line == event) return true;
  return false;
}

// A test with the built game's folder and an empty folder of its own under
// the system's temporary one, named after the test and this process.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* game = std::getenv("VOLTRANE_TEST_GAME_DIR");
    ASSERT_NE(game, nullptr) << "VOLTRANE_TEST_GAME_DIR not set";
    gameDir = fs::absolute(game);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    work = fs::temp_directory_path() / (std::string(test->test_suite_name()) + "_" + test->name() +
                                        "_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
  }
  void TearDown() override { fs::remove_all(work); }

  fs::path gameDir, work;
};

}  // namespace program_run
