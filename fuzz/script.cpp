// The headless host's script, parsed as the host parses VOLTRANE_SCRIPT.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "fuzz/entries.h"
#include "platform/hosts/headless/script.h"

namespace fuzz {

void Script(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  std::vector<kit::ScriptCommand> commands;
  kit::ScriptError error;
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (!kit::ParseScript(text, commands, error, 1)) {
    Require(error.line >= 1 && error.line <= lines && !error.reason.empty(), "script",
            "a refused script names a line of it and a reason");
    // The reason goes to a terminal, and quotes the script cut short.
    Require(std::none_of(error.reason.begin(), error.reason.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
            "script", "a refused script's reason is plain text");
    Require(error.reason.size() <= 400, "script", "a refused script's reason is short");
    return;
  }
  // What the host does with each command relies on these.
  for (const kit::ScriptCommand& c : commands) {
    Require(c.line >= 1 && c.line <= lines, "script", "a command knows its line");
    if (c.verb == kit::ScriptVerb::kWait)
      Require(std::isfinite(c.amount) && c.amount >= 0, "script",
              "a wait is finite and not negative");
    if (c.verb == kit::ScriptVerb::kKey)
      Require(c.a >= 1 && c.a <= 127, "script", "a key is a scancode 1..127");
  }
}

}  // namespace fuzz
