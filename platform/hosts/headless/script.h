// The headless host's script: one command a line, '#' starts a comment.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

enum class ScriptVerb { kWait, kKey, kType, kMouse, kMove, kButton, kShot, kDump, kQuit };
enum class WaitUnit { kSeconds, kTicks };

struct ScriptCommand {
  ScriptVerb verb = ScriptVerb::kQuit;
  int line = 0;
  double amount = 0;  // wait: seconds or ticks
  WaitUnit unit = WaitUnit::kSeconds;
  int a = 0, b = 0;   // key: scancode; mouse/move: x, y; button: 0 left, 1 right
  bool down = false;  // key, button
  std::string text;   // type: the characters; shot, dump: the file
};

// The largest script read: a soak's script of a twenty-minute game takes
// about 0.4 MB, so this holds some thirteen hours of such play, and a hostile
// file costs a bounded amount of memory.
inline constexpr size_t kMostScriptBytes = size_t{16} << 20;

struct ScriptError {
  int line = 0;
  std::string reason;
};

// Appends the commands of text to commands; line numbers count from
// firstLine. False with the first bad line in error.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error,
                 int firstLine = 1);

}  // namespace kit
