// The body of every program's main(): picks the host and runs the chain.
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "platform/files/game_folders.h"
#include "platform/files/posix_game_files.h"
#include "platform/host/quoted_text.h"
#include "platform/hosts/replay/demo_file_sink.h"
#include "platform/launch/demo_settings.h"
#include "platform/launch/environment_settings.h"
#include "platform/launch/host_choice.h"
#include "platform/launch/launcher.h"

namespace kit {

namespace {

// A game folder that cannot be found ends the run as a fatal message would.
constexpr int kNoGameFolder = 1;

int EndsBeforeTheRun(const std::string& line, int status) {
  std::fputs((line + "\n").c_str(), stderr);
  return status;
}

int Launch(std::string_view firstProgram, std::span<const ProgramEntry> programs) {
  std::string error;
  const HostChoice* choice = ChooseHost(EnvSetting("VOLTRANE_HOST"), error);
  if (choice == nullptr) return EndsBeforeTheRun(error, kBadSettingStatus);
  DemoSettings demo;
  if (!ReadDemoSettings(demo, error)) return EndsBeforeTheRun(error, kBadSettingStatus);
  GameFolders folders;
  if (!FindGameFolders(folders, error)) return EndsBeforeTheRun(error, kNoGameFolder);
  CreatedHost created = choice->create(demo.replaying);
  if (created.host == nullptr) return EndsBeforeTheRun(created.error, created.status);
  Host& host = *created.host;
  DemoFileSink recordFile;
  DemoOptions options;
  if (!OpenDemoOptions(demo, created.realTime, recordFile, options, error))
    return EndsBeforeTheRun(error, kBadSettingStatus);
  PosixGameFiles files(folders);
  const int status = RunDemoChain(host, files, firstProgram, programs, options);
  host.Finish();
  return status;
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
