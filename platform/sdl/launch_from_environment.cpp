// The body of every program's main(): picks the host and runs the chain.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/game_folders.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_host.h"
#include "platform/launcher.h"
#include "platform/sdl/sdl_host.h"

namespace kit {

namespace {

void PrintError(const std::string& text) { std::fputs(text.c_str(), stderr); }

// The fallback stands in only for an unset variable; one that is set but empty comes back as an
// empty string.
std::string Env(const char* name, const char* fallback = "") {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

// Builds the headless options from the environment, then runs the chain. Bad settings and a failed
// host setup return 2 before any program starts; otherwise the result is the status of
// RunPrograms.
int RunHeadlessFromEnvironment(std::string_view firstProgram,
                               std::span<const ProgramEntry> programs, const GameFolders& folders) {
  HeadlessOptions options;
  options.root = folders.root;
  options.userRoot = folders.user;
  options.outputDir = ".";
  options.clock = Env("VOLTRANE_CLOCK", "12:00:00");
  options.audioPath = Env("VOLTRANE_AUDIO");
  options.logPath = Env("VOLTRANE_LOG");
  options.echoOutput = true;
  const std::string seed = Env("VOLTRANE_SEED", "1");
  char* end = nullptr;
  const unsigned long value = std::strtoul(seed.c_str(), &end, 10);
  // strtoul stops at the first character it cannot use, so "12x" leaves end at the x. Empty text
  // leaves end on the terminator and would pass as 0, hence the separate test.
  if (seed.empty() || *end != 0) {
    PrintError("VOLTRANE_SEED must be a whole number, got '" + seed + "'\n");
    return 2;
  }
  options.seed = static_cast<uint32_t>(value);
  if (const std::string path = Env("VOLTRANE_SCRIPT"); !path.empty()) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A failed open marks file and is caught here. An empty script is accepted, because inserting
    // no characters marks text instead.
    if (!file) {
      PrintError("cannot read script " + path + "\n");
      return 2;
    }
    options.script = text.str();
  }
  HeadlessHost host(options);
  if (!host.SetupError().empty()) {
    host.WriteError(host.SetupError() + "\n");
    return 2;
  }
  host.SetEndWithScript(true);
  const int status = RunPrograms(host, firstProgram, programs);
  host.Finish();
  return status;
}

}  // namespace

// Only the exact value "headless" selects the headless host; anything else, or no value, opens the
// SDL one. A window host that cannot start returns 1, after its error has been written through the
// host itself.
int LaunchFromEnvironment(std::string_view firstProgram, std::span<const ProgramEntry> programs) {
  const GameFolders folders = FindGameFolders();
  if (Env("VOLTRANE_HOST") == "headless")
    return RunHeadlessFromEnvironment(firstProgram, programs, folders);
  SdlHost host(SdlSettingsFromEnvironment());
  host.SetFolders(folders);
  if (!host.StartError().empty()) {
    host.WriteError(host.StartError() + "\n");
    return 1;
  }
  return RunPrograms(host, firstProgram, programs);
}

}  // namespace kit
