// The kinds of output mkdata makes, one per command word.
#pragma once

#include <string>
#include <string_view>

namespace mkdata {

// False for an unknown kind; a bad source or a failed write throws.
bool RunCommand(std::string_view kind, const std::string& source, const std::string& output);

}  // namespace mkdata
