// The browser page reads keys by KeyboardEvent.code; the window by SDL's
// scancodes. Both must give the programs the same PC keys.
#include "platform/hosts/web/web_keymap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/hosts/sdl/sdl_keymap.h"

namespace {

// Both sides become sets of scancodes, so keys that share one, such as Enter and NumpadEnter with
// 28, count once. A key that only one side knows makes the sets differ.
TEST(WebKeymap, KnowsTheSameKeysAsTheWindow) {
  std::set<int> window, browser;
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key)
    if (const int sc = kit::Set1Scancode(static_cast<SDL_Scancode>(key)); sc != 0) window.insert(sc);
  std::set<std::string_view> codes;
  for (const kit::BrowserKey& key : kit::BrowserKeys()) {
    // insert reports false for a name already in the set, which the sets of scancodes alone would
    // hide.
    EXPECT_TRUE(codes.insert(key.code).second) << "twice: " << key.code;
    browser.insert(key.scancode);
  }
  EXPECT_EQ(window, browser);
}

// A code that the page does not map gives 0, and the match minds case: KeyA gives 30, keya gives
// 0.
TEST(WebKeymap, KeysByPlaceNotByLayout) {
  const struct {
    const char* code;
    int scancode;
  } cases[] = {
      {"KeyA", 30},  {"KeyZ", 44},      {"KeyY", 21},        {"Digit0", 11},    {"Escape", 1},
      {"Space", 57}, {"Enter", 28},     {"NumpadEnter", 28}, {"ArrowLeft", 75}, {"Numpad4", 75},
      {"F12", 88},   {"ShiftRight", 54}, {"IntlBackslash", 0}, {"", 0},         {"keya", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::Set1ScancodeFromCode(c.code), c.scancode) << c.code;
}

}  // namespace
