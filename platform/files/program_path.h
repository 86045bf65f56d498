// Program paths as the programs name them ("ROUTINES\\menu.exe") and the
// names of the entries that run them ("menu").
#pragma once

#include <string>
#include <string_view>

namespace kit {

// The file name without folders and without a trailing ".exe", lower case;
// empty when the path names no file.
std::string ProgramNameFromPath(std::string_view path);
bool SameProgramName(std::string_view a, std::string_view b);  // case-insensitive

}  // namespace kit
