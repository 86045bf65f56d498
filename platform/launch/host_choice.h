// The hosts a program can run on, by the name VOLTRANE_HOST gives: one table,
// which also writes the setting's error text.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/host/host.h"

namespace kit {

// A host made from its settings in the environment, or why none could be.
struct CreatedHost {
  std::unique_ptr<Host> host;  // null when it could not be made:
  int status = 0;              // the run's status then,
  std::string error;           // and the line that says why
  bool realTime = false;       // its sleeps take real time, which a replay at pace max skips
};

struct HostChoice {
  std::string_view name;         // VOLTRANE_HOST=name
  std::string_view description;  // what it is, for the setting's error text
  // replaying: a replay runs on it (its input then changes nothing).
  CreatedHost (*create)(bool replaying);
};

// The table; the first is the host when VOLTRANE_HOST is unset or empty.
std::span<const HostChoice> HostChoices();

// The host of that name (the first for ""); null with "VOLTRANE_HOST must be
// window (...) or headless (...), got 'NAME'" when there is none.
const HostChoice* ChooseHost(std::string_view name, std::string& error);

}  // namespace kit
