// A contact sheet of all the game's data on one PNG, to look at: the four
// fonts, the creatures in the menu's palette, frames of the logo and the 20
// levels with the game's brick colours. Built from the sources in dataDir.
#pragma once

#include <string>

namespace mkdata {

void WriteContactSheet(const std::string& dataDir, const std::string& output);

}  // namespace mkdata
