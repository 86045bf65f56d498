// The table of programs and the in-process hand-over between them.
#pragma once

#include <span>
#include <string_view>

namespace kit {

class Kit;
class Host;

struct ProgramEntry {
  std::string_view name;  // "menu" for "ROUTINES\\menu.exe"
  void (*run)(Kit& kit);  // ends by throwing ProgramExit or by returning (status 0)
};

// Runs firstProgram and every program it hands over to, in this process and
// on this host, until one ends. Returns the exit status.
int RunPrograms(Host& host, std::string_view firstProgram, std::span<const ProgramEntry> programs);

// Picks the host from the environment (VOLTRANE_HOST=headless or the SDL
// window) and runs the chain; the body of every program's main().
int LaunchFromEnvironment(std::string_view firstProgram, std::span<const ProgramEntry> programs);

}  // namespace kit
