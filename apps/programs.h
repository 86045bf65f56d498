// The programs of the game folder, by the names of their files in ROUTINES.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/launch/launcher.h"

std::span<const kit::ProgramEntry> ChainPrograms();   // start, menu, voltrane
std::span<const kit::ProgramEntry> EditorPrograms();  // voledit alone
// What --help calls the program that starts first, and what it does: the
// installed commands for the intro and the editor.
kit::LaunchCommand ProgramCommand(std::string_view first);
// Every program of ROUTINES, the chain first.
std::vector<std::string_view> ProgramNames();
