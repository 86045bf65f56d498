// Small builders for headless scripts of the editor's keys.
#pragma once

#include <string>

namespace editor_test {

constexpr int kEsc = 1, kEnter = 28, kSpace = 57;
constexpr int kUp = 72, kLeft = 75, kRight = 77, kDown = 80;

inline std::string Key(int scancode, bool down) {
  return "key " + std::to_string(scancode) + (down ? " down\n" : " up\n");
}

// Press and release with room on both sides: the editor sees it once.
inline std::string Tap(int scancode) {
  return Key(scancode, true) + "wait 100ms\n" + Key(scancode, false) + "wait 100ms\n";
}

// Held for exactly one editing pass (two retraces): one step of the cursor.
inline std::string Step(int scancode) {
  return Key(scancode, true) + "wait 2t\n" + Key(scancode, false) + "wait 100ms\n";
}

// Held long enough to run into the edge of the grid or the palette.
inline std::string HoldToEdge(int scancode) {
  return Key(scancode, true) + "wait 1s\n" + Key(scancode, false) + "wait 100ms\n";
}

// Answer the prompt and let the editing screen come up. The passes run on
// the 70 Hz retrace grid; the odd 7 ms puts every later key event half a
// retrace off it (all other waits are whole retraces), so a key held for
// two retraces spans exactly one pass whatever the grid's phase.
inline std::string StartEmpty() { return "type n\nwait 207ms\n"; }
inline std::string StartLoaded() { return "type y\nwait 207ms\n"; }

// Esc, then time for the save.
inline std::string SaveAndEnd() { return Key(kEsc, true) + "wait 500ms\n"; }

}  // namespace editor_test
