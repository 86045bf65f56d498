// The body of every program's main(): picks the host and runs the chain.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "platform/files/game_folders.h"
#include "platform/host/quoted_text.h"
#include "platform/hosts/headless/headless.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/launch/demo_settings.h"
#include "platform/launch/environment_settings.h"
#include "platform/launch/window_settings.h"
#include "platform/launch/launcher.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/host/timing_trace.h"

namespace kit {

namespace {

// A setting that is not allowed ends the run before it starts.
constexpr int kBadSetting = 2;

int BadSettingEnds(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  return kBadSetting;
}

int RunHeadlessFromEnvironment(std::string_view firstProgram,
                               std::span<const ProgramEntry> programs, const GameFolders& folders,
                               const DemoSettings& demo) {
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
  TimingTrace trace;
  if (!ReadSeedSetting(options.seed, error) || !ReadScriptSetting(options.script, error) ||
      !OpenTraceSetting(trace, error))
    return BadSettingEnds(error);
  HeadlessHost host(options);
  if (!host.SetupError().empty()) {
    host.WriteError(host.SetupError() + "\n");
    return kBadSetting;
  }
  host.SetTrace(std::move(trace));
  // A replay ends with its demo; the script only looks on.
  host.SetEndWithScript(!demo.replaying);
  DemoOptions demoOptions;
  if (!OpenDemoOptions(demo, false, demoOptions, error)) return BadSettingEnds(error);
  const int status = RunDemoChain(host, firstProgram, programs, demoOptions);
  host.Finish();
  return status;
}

int RunWindowFromEnvironment(std::string_view firstProgram,
                             std::span<const ProgramEntry> programs, const GameFolders& folders,
                             const DemoSettings& demo) {
  SdlSettings settings;
  std::string error;
  TimingTrace trace;
  if (!SdlSettingsFromEnvironment(settings, error) || !OpenTraceSetting(trace, error))
    return BadSettingEnds(error);
  // A replay takes nothing from the player: the pointer stays the watcher's.
  settings.playerInput = !demo.replaying;
  SdlHost host(settings);
  host.SetFolders(folders);
  if (!host.StartError().empty()) {
    host.WriteError(host.StartError() + "\n");
    return 1;
  }
  host.SetTrace(std::move(trace));
  DemoOptions options;
  if (!OpenDemoOptions(demo, true, options, error)) return BadSettingEnds(error);
  return RunDemoChain(host, firstProgram, programs, options);
}

int Launch(std::string_view firstProgram, std::span<const ProgramEntry> programs) {
  const GameFolders folders = FindGameFolders();
  const std::string which = EnvSetting("VOLTRANE_HOST");
  if (which != "headless" && !which.empty() && which != "window")
    return BadSettingEnds(BadSetting("VOLTRANE_HOST", which, "window or headless"));
  DemoSettings demo;
  std::string error;
  if (!ReadDemoSettings(demo, error)) return BadSettingEnds(error);
  if (which == "headless") return RunHeadlessFromEnvironment(firstProgram, programs, folders, demo);
  return RunWindowFromEnvironment(firstProgram, programs, folders, demo);
}

}  // namespace

int LaunchFromEnvironment(std::string_view firstProgram, std::span<const ProgramEntry> programs) {
  // The programs' own failures end in a fatal message (RunPrograms); this is
  // for the rest, such as memory running out while a setting's file is read.
  try {
    return Launch(firstProgram, programs);
  } catch (const std::bad_alloc&) {
    std::fputs("The run failed: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fputs(("The run failed: " + Printable(e.what(), kLongQuote) + "\n").c_str(), stderr);
  } catch (...) {
    std::fputs("The run failed: an unknown error\n", stderr);
  }
  return 1;
}

}  // namespace kit
