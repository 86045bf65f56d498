// Every setting of the launcher and the hosts, in one table. A setting has
// one name in three places: the settings file ("volume = 80"), a flag
// ("--volume 80") and the environment ("VOLTRANE_VOLUME=80"). The player's
// settings may stand in all three; those of a single run (the host, demos,
// scripts) only as flags and in the environment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/host/player_options.h"
#include "platform/host/quoted_text.h"

namespace kit {

// Every setting, read: the defaults unless given.
struct Settings {
  PlayerOptions player;
  bool mute = false;
  int scale = 0;  // 0: the largest that fits the screen
  bool fullscreen = false;
  bool pixelPerfect = false;

  std::string host = "window";
  uint32_t seed = 1;
  std::string clock = "12:00:00";
  std::string script, log, audio, trace, record, replay, dumpAtExit;
  std::string levels, set;  // a level set: its folder, or its name in the player's sets
  std::string replayPace = "recorded";

  // Each setting given, by name: its text, and how a message names where it
  // was given ("--volume", "VOLTRANE_VOLUME", "FILE line 3: volume").
  struct Given {
    std::string text;
    std::string label;
  };
  std::map<std::string, Given, std::less<>> given;

  // The label of a setting given, else its variable's name.
  std::string Label(std::string_view name) const;
  // The volume the host plays at: 0 when muted.
  int Volume() const { return mute ? 0 : player.volume; }
};

enum SettingPlace : unsigned {
  kInFile = 1,  // the player's: in the settings file too
  kOnPage = 2,  // the browser page takes it from its address
};

struct SettingRow {
  std::string_view name;      // "mouse-speed": the file's key and --mouse-speed
  std::string_view value;     // the value's name in the usage, "" for a switch
  std::string_view allowed;   // what it takes, as messages say it
  std::string_view help;      // what it does, one line
  std::string_view fallback;  // the default, as a file would hold it; "" for one that depends
  unsigned places;
  // Reads text into settings; false leaves them as they were.
  bool (*read)(std::string_view text, Settings& settings);

  // The environment's name where it is not VariableName(name).
  std::string_view variable = {};

  bool IsSwitch() const { return value.empty(); }
  std::string Variable() const;
};

std::span<const SettingRow> SettingTable();
const SettingRow* FindSetting(std::string_view name);

// "mouse-speed" -> "VOLTRANE_MOUSE_SPEED".
std::string VariableName(std::string_view name);

// "LABEL must be ALLOWED, got 'TEXT'", the text quoted as outside text (a
// path with a longest of kLongQuote, to show it whole).
std::string BadSetting(std::string_view label, std::string_view text, std::string_view allowed,
                       size_t longest = kShortQuote);

}  // namespace kit
