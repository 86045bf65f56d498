/*
 * Writes score, lives and level from the game state onto the right-hand strip of the background
 * layer, and blanks the message box on a layer the caller picks.
 */
#include <cstdio>

#include "game/game.h"

namespace game {

void DrawStatusPanel(Kit& kit, GameState& g) {
  // Clearing the whole panel also removes the last capsule message.
  kit.FillBox(kBackgroundLayer, 205, 0, 319, 199, 0);
  // snprintf stops at the buffer size, so a longer number would be cut to 15 or 7 characters.
  char score[16], lives[8], level[8];
  std::snprintf(score, sizeof score, "%d", static_cast<int>(g.score));
  std::snprintf(lives, sizeof lives, "%d", g.lives);
  std::snprintf(level, sizeof level, "%d", g.level);
  constexpr int kStyle = kit::kTextCurrentStyle;
  kit.DrawText(kBackgroundLayer, "Score", 230, 15, 43, kStyle);
  kit.DrawText(kBackgroundLayer, score, 235, 30, 43, kStyle);
  kit.DrawText(kBackgroundLayer, "Lives", 232, 55, 44, kStyle);
  kit.DrawText(kBackgroundLayer, lives, 235, 70, 44, kStyle);
  kit.DrawText(kBackgroundLayer, "Level", 230, 95, 45, kStyle);
  kit.DrawText(kBackgroundLayer, level, 235, 110, 45, kStyle);
}

void ClearMessageBox(Kit& kit, int layer) {
  kit.FillBox(layer, kMessageX, kMessageY, kMessageRight, kMessageBottom, 0);
}

}  // namespace game
