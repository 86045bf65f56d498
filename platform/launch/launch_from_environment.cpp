// The body of every program's main(): reads the settings from the command
// line, the environment and the settings file, picks the host and runs the
// chain.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "platform/files/game_folders.h"
#include "platform/files/posix_game_files.h"
#include "platform/host/quoted_text.h"
#include "platform/hosts/replay/demo_file_sink.h"
#include "platform/launch/command_line.h"
#include "platform/launch/demo_settings.h"
#include "platform/launch/host_choice.h"
#include "platform/launch/launcher.h"
#include "platform/launch/read_settings.h"
#include "platform/launch/setting_files.h"
#include "platform/launch/settings_file.h"

namespace kit {

namespace {

// A flag or setting that is not allowed ends the run before it starts.
constexpr int kBadSetting = 2;
// So does a game folder that cannot be found, as a fatal message would.
constexpr int kNoGameFolder = 1;

int BadSettingEnds(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  return kBadSetting;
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
  const std::string hostLabel = settings.Label("host");
  const HostChoice* choice = ChooseHost(settings.host, hostLabel, error);
  if (choice == nullptr)
    return hostLabel.starts_with("--") ? BadFlagEnds(error, command) : BadSettingEnds(error);
  DemoSettings demo;
  if (!ReadDemoSettings(settings, demo, error)) return BadSettingEnds(error);
  LevelSet set;
  if (!FindLevelSetSetting(settings, set, error)) return BadSettingEnds(error);
  GameFolders folders;
  if (!FindGameFolders(folders, error)) {
    std::fputs((error + "\n").c_str(), stderr);
    return kNoGameFolder;
  }
  folders.levels = set.folder;
  CreatedHost created = choice->create(settings, demo.replaying, set.name);
  if (created.host == nullptr) {
    std::fputs((created.error + "\n").c_str(), stderr);
    return created.status;
  }
  Host& host = *created.host;
  DemoFileSink recordFile;
  DemoOptions options;
  if (!OpenDemoOptions(demo, created.realTime, recordFile, options, error))
    return BadSettingEnds(error);
  PosixGameFiles files(folders);
  const int status = RunDemoChain(host, files, firstProgram, programs, options);
  host.Finish();
  return status;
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
