// The hosts a program can run on, by the name the host setting gives: one
// table, which also writes the setting's error text.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/launch/setting_table.h"

namespace kit {

// A host made from the settings, or why none could be.
struct CreatedHost {
  std::unique_ptr<Host> host;  // null when it could not be made:
  int status = 0;              // the run's status then,
  std::string error;           // and the line that says why
  bool realTime = false;       // its sleeps take real time, which a replay at pace max skips
};

struct HostChoice {
  std::string_view name;         // --host NAME, VOLTRANE_HOST=NAME
  std::string_view description;  // what it is, for the setting's error text
  // replaying: a replay runs on it (its input then changes nothing);
  // setName: the level set played, "" for the game's own levels.
  CreatedHost (*create)(const Settings& settings, bool replaying, std::string_view setName);
};

// The table; the first is the host when none is given.
std::span<const HostChoice> HostChoices();

// The host of that name; null with "LABEL must be window (...) or headless
// (...), got 'NAME'" when there is none.
const HostChoice* ChooseHost(std::string_view name, std::string_view label, std::string& error);

}  // namespace kit
