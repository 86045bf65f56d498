// The files that settings name: read whole before the run starts, or opened
// for the host to write. One that cannot be used ends the run before it
// starts, with a line naming where the setting was given, the value and
// what the setting takes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/launch/setting_table.h"

namespace kit {

class TimingTrace;

// The text of the file at path, of at most most bytes, given as the setting
// name; an empty path gives "". A folder, a file that cannot be read or one
// that is larger is "LABEL must be the path of a readable WHAT file, got
// 'PATH'" with the reason.
bool ReadFileSetting(const Settings& settings, std::string_view name, const std::string& path,
                     const char* what, size_t most, std::string& text, std::string& error);

// The level set of the levels or set setting: its folder, and the name the
// window's title shows (the set's, or the last of the folder's path). Neither
// given leaves both empty; both given, or a folder that is not there, is an
// error.
struct LevelSet {
  std::string folder;
  std::string name;
};
bool FindLevelSetSetting(const Settings& settings, LevelSet& set, std::string& error);

// The file the host writes its timing trace to (the trace setting), opened;
// none leaves the trace off.
bool OpenTraceSetting(const Settings& settings, TimingTrace& trace, std::string& error);

}  // namespace kit
