// The body of every program's main(): reads the settings from the command
// line, the environment and the settings file, picks the host and runs the
// chain.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "platform/files/game_folders.h"
#include "platform/host/quoted_text.h"
#include "platform/host/timing_trace.h"
#include "platform/hosts/headless/headless.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/headless/script.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/launch/command_line.h"
#include "platform/launch/demo_settings.h"
#include "platform/launch/launcher.h"
#include "platform/launch/read_settings.h"
#include "platform/launch/setting_files.h"
#include "platform/launch/settings_file.h"

namespace kit {

namespace {

// A flag or setting that is not allowed ends the run before it starts.
constexpr int kBadSetting = 2;

int BadSettingEnds(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  return kBadSetting;
}

int RunHeadlessFromSettings(std::string_view firstProgram, std::span<const ProgramEntry> programs,
                            const GameFolders& folders, const Settings& settings,
                            const DemoSettings& demo) {
  HeadlessOptions options;
  options.root = folders.root;
  options.userRoot = folders.user;
  options.levels = folders.levels;
  options.outputDir = ".";
  options.clock = settings.clock;
  options.seed = settings.seed;
  options.volume = settings.Volume();
  options.audioPath = settings.audio;
  options.logPath = settings.log;
  options.echoOutput = true;
  std::string error;
  TimingTrace trace;
  if (!ReadFileSetting(settings, "script", settings.script, "script", kMostScriptBytes,
                       options.script, error) ||
      !OpenTraceSetting(settings, trace, error))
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

int RunWindowFromSettings(std::string_view firstProgram, std::span<const ProgramEntry> programs,
                          const GameFolders& folders, const Settings& settings,
                          const DemoSettings& demo, const std::string& setName) {
  SdlSettings window;
  window.setName = setName;
  window.scale = settings.scale;
  window.fullscreen = settings.fullscreen;
  window.pixelPerfect = settings.pixelPerfect;
  window.seed = settings.seed;
  window.player = settings.player;
  window.player.volume = settings.Volume();
  // A replay takes nothing from the player: the pointer stays the watcher's.
  window.playerInput = !demo.replaying;
  std::string error;
  TimingTrace trace;
  if (!OpenTraceSetting(settings, trace, error)) return BadSettingEnds(error);
  SdlHost host(window);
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

// Flags that are wrong end with the usage, so that the right ones are in view.
int BadFlagEnds(const std::string& line, const LaunchCommand& command) {
  std::fputs((line + "\n\n" + Usage(command.name, command.does)).c_str(), stderr);
  return kBadSetting;
}

int Launch(const LaunchCommand& command, std::string_view firstProgram,
           std::span<const ProgramEntry> programs, int argc, const char* const* argv) {
  CommandLine line;
  std::string error;
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               argc > 1 ? static_cast<size_t>(argc - 1) : 0);
  if (!ParseCommandLine(arguments, line, error)) return BadFlagEnds(error, command);
  if (line.help) {
    std::fputs(Usage(command.name, command.does).c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::fputs((std::string(command.name) + " " + VOLTRANE_VERSION + "\n").c_str(), stdout);
    return 0;
  }
  SettingSources sources;
  sources.filePath = SettingsFilePath(std::getenv("XDG_CONFIG_HOME"), HomeFolder());
  if (!ReadSettingsFile(sources.filePath, sources.fileText, error)) return BadSettingEnds(error);
  sources.environment = [](const char* name) { return std::getenv(name); };
  sources.flags = line.flags;
  Settings settings;
  const SettingFault fault = ReadSettings(sources, settings, error);
  if (fault == SettingFault::kFlag) return BadFlagEnds(error, command);
  if (fault != SettingFault::kNone) return BadSettingEnds(error);
  if (line.saveSettings) {
    if (!WriteSettingsFile(sources.filePath, settings, error)) {
      std::fputs((error + "\n").c_str(), stderr);
      return 1;
    }
    std::fputs(("Settings written to " + Printable(sources.filePath, kLongQuote) + "\n").c_str(),
               stdout);
    return 0;
  }
  DemoSettings demo;
  if (!ReadDemoSettings(settings, demo, error)) return BadSettingEnds(error);
  LevelSet set;
  if (!FindLevelSetSetting(settings, set, error)) return BadSettingEnds(error);
  GameFolders folders = FindGameFolders();
  folders.levels = set.folder;
  if (settings.host == "headless")
    return RunHeadlessFromSettings(firstProgram, programs, folders, settings, demo);
  return RunWindowFromSettings(firstProgram, programs, folders, settings, demo, set.name);
}

}  // namespace

int LaunchFromEnvironment(const LaunchCommand& command, std::string_view firstProgram,
                          std::span<const ProgramEntry> programs, int argc,
                          const char* const* argv) {
  // The programs' own failures end in a fatal message (RunPrograms); this is
  // for the rest, such as memory running out while a setting's file is read.
  try {
    return Launch(command, firstProgram, programs, argc, argv);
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
