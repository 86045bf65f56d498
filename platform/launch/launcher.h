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

// What --help says of the command that starts a chain.
struct LaunchCommand {
  std::string_view name;  // "voltrane"
  std::string_view does;  // "Starts the intro, then the menu and the game."
};

// The body of every program's main(): reads the settings (flags of argv,
// the environment, the settings file), picks the host (the SDL window, or
// the headless one) and runs the chain. --help, --version and
// --save-settings end without starting any program.
int LaunchFromEnvironment(const LaunchCommand& command, std::string_view firstProgram,
                          std::span<const ProgramEntry> programs, int argc,
                          const char* const* argv);

}  // namespace kit
