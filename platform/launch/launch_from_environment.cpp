// The body of every program's main(): picks the host and runs the chain.
#include <cstdio>
#include <string>

#include "platform/game_folders.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_host.h"
#include "platform/launch/environment_settings.h"
#include "platform/launch/window_settings.h"
#include "platform/launcher.h"
#include "platform/sdl/sdl_host.h"

namespace kit {

namespace {

// A setting that is not allowed ends the run before it starts.
constexpr int kBadSetting = 2;

int BadSettingEnds(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  return kBadSetting;
}

int RunHeadlessFromEnvironment(std::string_view firstProgram,
                               std::span<const ProgramEntry> programs, const GameFolders& folders) {
  HeadlessOptions options;
  options.root = folders.root;
  options.userRoot = folders.user;
  options.outputDir = ".";
  options.clock = EnvSetting("VOLTRANE_CLOCK");
  if (options.clock.empty()) options.clock = "12:00:00";
  options.audioPath = EnvSetting("VOLTRANE_AUDIO");
  options.logPath = EnvSetting("VOLTRANE_LOG");
  options.echoOutput = true;
  std::string error;
  if (!ReadSeedSetting(options.seed, error) || !ReadScriptSetting(options.script, error))
    return BadSettingEnds(error);
  HeadlessHost host(options);
  if (!host.SetupError().empty()) {
    host.WriteError(host.SetupError() + "\n");
    return kBadSetting;
  }
  host.SetEndWithScript(true);
  const int status = RunPrograms(host, firstProgram, programs);
  host.Finish();
  return status;
}

int RunWindowFromEnvironment(std::string_view firstProgram,
                             std::span<const ProgramEntry> programs, const GameFolders& folders) {
  SdlSettings settings;
  std::string error;
  if (!SdlSettingsFromEnvironment(settings, error)) return BadSettingEnds(error);
  SdlHost host(settings);
  host.SetFolders(folders);
  if (!host.StartError().empty()) {
    host.WriteError(host.StartError() + "\n");
    return 1;
  }
  return RunPrograms(host, firstProgram, programs);
}

}  // namespace

int LaunchFromEnvironment(std::string_view firstProgram, std::span<const ProgramEntry> programs) {
  const GameFolders folders = FindGameFolders();
  const std::string which = EnvSetting("VOLTRANE_HOST");
  if (which == "headless") return RunHeadlessFromEnvironment(firstProgram, programs, folders);
  if (which.empty() || which == "window")
    return RunWindowFromEnvironment(firstProgram, programs, folders);
  return BadSettingEnds(BadSetting("VOLTRANE_HOST", which, "window or headless"));
}

}  // namespace kit
