// The hand-over between programs: each runs on a fresh Kit over the same
// host, so the window stays and the screen does not flicker.
#include "platform/launcher.h"

#include <exception>
#include <filesystem>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/program_path.h"

namespace kit {

namespace {

const ProgramEntry* FindProgram(std::span<const ProgramEntry> programs, std::string_view name) {
  for (const ProgramEntry& entry : programs)
    if (SameProgramName(entry.name, name)) return &entry;
  return nullptr;
}

// Through a kit of its own, so that it shows like any fatal message.
int Fail(Host& host, const std::string& message) {
  try {
    Kit kit(host);
    kit.FatalMessage(message);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace

int RunPrograms(Host& host, std::string_view firstProgram, std::span<const ProgramEntry> programs) {
  std::string name(firstProgram);
  int status = 0;
  for (;;) {
    const ProgramEntry* entry = FindProgram(programs, name);
    if (entry == nullptr) {
      status = Fail(host, "Unknown program: " + name);
      break;
    }
    ProgramExit exit;
    host.BeginProgram(entry->name);
    try {
      Kit kit(host);
      entry->run(kit);
    } catch (const ProgramExit& e) {
      exit = e;
    } catch (const std::exception& e) {
      exit = ProgramExit{"", Fail(host, std::string("Program failed: ") + e.what())};
    }
    status = exit.status;
    if (exit.nextProgram.empty()) break;

    const std::string next = ProgramNameFromPath(exit.nextProgram);
    const std::filesystem::path file = std::filesystem::path(host.Root()) / "ROUTINES" / next;
    std::error_code error;
    if (next.empty() || !std::filesystem::is_regular_file(file, error)) {
      status = Fail(host, "Cannot start " + exit.nextProgram + ": file not found");
      break;
    }
    if (FindProgram(programs, next) == nullptr) {
      status = Fail(host, "Cannot start " + exit.nextProgram + ": not a program of this game");
      break;
    }
    host.LogEvent("start", exit.nextProgram);
    name = next;
  }
  host.LogEvent("exit", std::to_string(status));
  return status;
}

}  // namespace kit
