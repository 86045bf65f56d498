// The commands of voltrane-levels, one procedure each. The arguments are
// those after the command word; what a command prints goes to out. Bad
// usage, bad input and failed writes are ToolErrors (level_files.h).
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace levels {

using Arguments = std::span<const std::string>;

void Show(Arguments args, std::ostream& out);
void Make(Arguments args);
void Picture(Arguments args);
void Sheet(Arguments args);
void Link(Arguments args, std::ostream& out);
// The exit status: 0 when every file is well formed and can be finished,
// 1 when one is not, 2 when one could not be read as a level file at all
// (that file's message on err).
int Check(Arguments args, std::ostream& out, std::ostream& err);

}  // namespace levels
