// The programs of the game folder, by the names of their files in ROUTINES.
#pragma once

#include <span>

#include "platform/launcher.h"

std::span<const kit::ProgramEntry> ChainPrograms();   // start, menu, voltrane
std::span<const kit::ProgramEntry> EditorPrograms();  // voledit alone
