// The player's settings file, $XDG_CONFIG_HOME/voltrane/voltrane.cfg (by
// default ~/.config/voltrane/voltrane.cfg): one "name = value" a line, the
// names of the setting table; "#" starts a comment, blank lines are ignored.
// Read at every start, written by --save-settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/launch/setting_table.h"

namespace kit {

struct FileSetting {
  std::string name, text;
  int line = 0;
};

// Where the file is for those values of XDG_CONFIG_HOME and HOME; "" when
// neither names an absolute folder.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);

// The whole file; "" when it is not there. False with the reason when it is
// there but cannot be read, is no plain file or is larger than a settings
// file ever is.
bool ReadSettingsFile(const std::string& path, std::string& text, std::string& error);

// The file's lines in order; false with "PATH line N: why" for a line that is
// no "name = value".
bool ParseSettingsFile(std::string_view text, std::string_view path,
                       std::vector<FileSetting>& settings, std::string& error);

// The file for these settings: a comment on each of the table's file
// settings, those given set, the others commented out at their defaults.
std::string SettingsFileText(const Settings& settings);

// Writes the file atomically, its folders made where missing.
bool WriteSettingsFile(const std::string& path, const Settings& settings, std::string& error);

}  // namespace kit
