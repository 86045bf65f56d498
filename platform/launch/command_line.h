// The programs' command line: a flag for every setting of the table
// ("--volume 80", "--volume=80", "--mute", "--mute=off"), and --help,
// --version and --save-settings.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool saveSettings = false;
  // Each setting given, as (name, text), in the order given.
  std::vector<std::pair<std::string, std::string>> flags;
};

// The arguments after the program's name. False with the line that says
// what is wrong (an unknown flag, a value missing, an argument that is no
// flag); the values themselves are checked as settings are.
bool ParseCommandLine(std::span<const char* const> arguments, CommandLine& line,
                      std::string& error);

// What a program started as command says for --help: what it does
// ("Starts the level editor."), then every flag of the table.
std::string Usage(std::string_view command, std::string_view does);

}  // namespace kit
