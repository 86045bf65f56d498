// A game state on the headless host (virtual time that moves only when the
// game waits, a log of the sounds played) over the built game folder, for
// its font and sounds. Tests drive the game's procedures directly.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/kit.h"

namespace living_test {

constexpr int kScratch = 8;  // a layer the game leaves unused

struct Cell {
  int column, row, value;
};

class LivingTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The level-1 frame and panel with only these bricks in the field.
  void SetField(std::initializer_list<Cell> cells);
  // Times "sound SLOT VOICE" was logged since the last ClearEvents.
  int Sounds(int slot, int voice);
  int AllSounds();
  void ClearEvents() { host.Result().log.clear(); }
  // Seconds of virtual time pass (the clock the effects and waves read).
  void Advance(double seconds) { kit.Delay(static_cast<float>(seconds)); }
  double Now() { return host.Now(); }
  float Clock() const { return kit.ClockTime(); }

  // Pixels of a rectangle of a layer, and the same rectangle after drawing
  // text alone on a cleared scratch layer.
  std::vector<uint8_t> Area(int layer, int x1, int y1, int x2, int y2) const;
  std::vector<uint8_t> TextArea(std::string_view text, int x, int y, int colour, int x1, int y1,
                                int x2, int y2);
  // The message box of a layer, and the same box with only this message in it.
  std::vector<uint8_t> MessageBox(int layer) const;
  std::vector<uint8_t> MessageText(std::string_view text, int colour);
  // Leftmost and rightmost ink columns of a glyph drawn at x 0.
  std::pair<int, int> InkColumns(std::string_view letter);

  static kit::HeadlessOptions Options();

  kit::HeadlessHost host{Options()};
  kit::Kit kit{host};
  game::GameState g;
};

}  // namespace living_test
