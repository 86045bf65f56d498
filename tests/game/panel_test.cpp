/*
 * Checks the status panel by looking for text pixels of a given colour in the background layer,
 * right of the play field.
 */
#include <gtest/gtest.h>

#include "tests/game/kit_game.h"

namespace game_test {
namespace {

// Columns [first, last] holding colour in rows y..y+9 of the background.
std::pair<int, int> TextSpan(const kit::Kit& kit, int y, int colour) {
  // If the colour isn't found, the result stays {320, -1}, so first > last means no text.
  int first = 320, last = -1;
  const auto& layer = kit.LayerData(game::kBackgroundLayer);
  for (int row = y; row < y + 10; ++row) {
    for (int x = 205; x < 320; ++x) {
      if (layer[row * 320 + x] == colour) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

TEST(StatusPanel, NumbersStartAtTheirColumnWithoutABlank) {
  KitGame game("panel");
  game.Start();
  int widthOfZero = 0;
  // 0 has to come first: its width is the measure for the longer numbers.
  for (const int score : {0, 1234, 40000}) {
    game.g.score = score;
    game::DrawStatusPanel(*game.kit, game.g);
    const auto [first, last] = TextSpan(*game.kit, 30, 43);
    ASSERT_LE(first, last) << score;
    EXPECT_LE(first, 237) << score;  // drawn from x 235
    EXPECT_GE(first, 235) << score;
    if (score == 0) widthOfZero = last - first;
    if (score != 0) {
      EXPECT_GT(last - first, 3 * widthOfZero) << score;
    }
  }
}

TEST(StatusPanel, RedrawClearsTheMessageBox) {
  KitGame game("panel_box");
  game.Start();
  game.kit->DrawText(game::kBackgroundLayer, "EXTRA LIVE", game::kMessageX, game::kMessageY, 50,
                     kit::kTextCurrentStyle);
  game::DrawStatusPanel(*game.kit, game.g);
  // A last column of -1 means that no pixel of the message is left.
  EXPECT_EQ(TextSpan(*game.kit, game::kMessageY, 50).second, -1);
  EXPECT_EQ(game.Pixel(game::kBackgroundLayer, 202, 100), 48) << "the field frame stays";
}

}  // namespace
}  // namespace game_test
