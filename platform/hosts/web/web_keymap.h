// The browser's physical key names (KeyboardEvent.code) as PC set-1
// scancodes: by the key's place on the keyboard, as the window host reads
// them, whatever the layout.
#pragma once

#include <span>
#include <string_view>

namespace kit {

struct BrowserKey {
  std::string_view code;  // KeyboardEvent.code
  int scancode;
};

int Set1ScancodeFromCode(std::string_view code);  // 0 for keys the PC keyboard had no code for
std::span<const BrowserKey> BrowserKeys();         // every key with a code

}  // namespace kit
