/*
 * Holds the game on a pause notice until a key or button is pressed, and scrolls the closing
 * message up before going back to the menu. Both block: the pause polls inputs between idle waits,
 * the final screen runs on timed delays.
 */
#include <cstdio>

#include "game/game.h"

namespace game {

using kit::kScEscape;
using kit::kScP;
using kit::kYes;

namespace {

void WaitRelease(Kit& kit, int (*held)(Kit&)) {
  while (held(kit) == kYes) kit.IdleWait();
}

int PHeld(Kit& kit) { return kit.KeyDown(kScP); }
int EscapeHeld(Kit& kit) { return kit.KeyDown(kScEscape); }
int LeftHeld(Kit& kit) { return kit.LeftButton(); }
int RightHeld(Kit& kit) { return kit.RightButton(); }

// The inputs are waited for in turn, so one pressed again after its turn goes unnoticed.
void WaitAllReleased(Kit& kit) {
  WaitRelease(kit, PHeld);
  WaitRelease(kit, LeftHeld);
  WaitRelease(kit, RightHeld);
  WaitRelease(kit, EscapeHeld);
}

}  // namespace

void PauseGame(Kit& kit, GameState& g) {
  ClearMessageBox(kit, kScreen);
  kit.DrawText(kScreen, "GAME PAUSED", kMessageX, kMessageY, 49, kit::kTextCurrentStyle);
  // Without this, a key still down from before the pause would end it at once.
  WaitAllReleased(kit);
  while (LeftHeld(kit) != kYes && RightHeld(kit) != kYes && EscapeHeld(kit) != kYes &&
         PHeld(kit) != kYes) {
    kit.IdleWait();
  }
  // The press that ends the pause is waited out too, so play does not resume with it held.
  WaitAllReleased(kit);
  DrawStatusPanel(kit, g);
}

void ShowFinalScreen(Kit& kit, GameState& g) {
  for (int layer = 0; layer <= 10; ++layer) kit.ClearLayer(layer);
  kit.CopyLayer(kScreen, kFrameLayer);
  kit.SetPaletteEntry(1, 60, 60, 60);
  kit.SetPaletteEntry(2, 0, 50, 10);
  kit.SetPaletteEntry(3, 40, 0, 40);
  kit.SetPaletteEntry(4, 50, 0, 1);
  kit.UseBuiltinFont();
  char scoreLine[32];
  std::snprintf(scoreLine, sizeof scoreLine, "Your score - %d", static_cast<int>(g.score));
  constexpr int kCentre = kit::kCentreText;
  constexpr const char* kStars = "***********************************";
  // A pace of 0.30 adds 0.06 to the 0.04 of each step; 0.24 or less adds nothing, which includes
  // the 0 that ReadSettings stores for an unreadable number.
  const float extra = g.finalScreenPace - 0.24f;
  for (int y = 201; y >= 30; --y) {
    // Copying the frame layer over the background erases the previous step's text.
    kit.CopyLayer(kFrameLayer, kBackgroundLayer);
    kit.DrawText(kBackgroundLayer, "***  CONGRATULATION  ***", kCentre, y, 1, kit::kTextBold);
    kit.DrawText(kBackgroundLayer, "You have finished the game", kCentre, y + 20, 2, 0);
    kit.DrawText(kBackgroundLayer, kStars, kCentre, y + 40, 4, 0);
    kit.DrawText(kBackgroundLayer, scoreLine, kCentre, y + 60, 3, kit::kTextItalic);
    kit.DrawText(kBackgroundLayer, kStars, kCentre, y + 80, 4, 0);
    kit.CopyLayer(kBackgroundLayer, kScreen);
    if (extra > 0) kit.Delay(extra);
    kit.Delay(0.04f);
  }
  kit.Delay(8.0f);
  ReturnToMenu(kit);
}

}  // namespace game
