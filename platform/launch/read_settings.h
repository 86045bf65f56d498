// The settings from their three places: the defaults, under the settings
// file, under the environment, under the flags. Every value is checked
// where it is given, even one that a later place overrides, so a mistake in
// the file shows although a flag wins over it.
#pragma once

#include <functional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "platform/launch/setting_table.h"

namespace kit {

struct SettingSources {
  std::string filePath;  // for messages
  std::string fileText;  // "" without a file
  // The value of an environment variable, null when it is not set (getenv).
  std::function<const char*(const char*)> environment;
  std::vector<std::pair<std::string, std::string>> flags;  // (name, text), in order
};

// Where the first value that is not allowed was given.
enum class SettingFault { kNone, kFile, kEnvironment, kFlag };

// kNone with settings read, else the line that says what is wrong.
SettingFault ReadSettings(const SettingSources& sources, Settings& settings, std::string& error);

// The browser page's settings, from the query of its address
// ("volume=60&mute=on"), under the same names; a name that is no setting of
// the page is left to whatever else put it there. False with the line that
// says what is wrong.
bool ReadPageSettings(std::string_view query, Settings& settings, std::string& error);

}  // namespace kit
