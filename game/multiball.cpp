// Five balls: each slot is stepped through the single-ball fields; fallen
// balls are dropped without a life lost, and one ordinary ball remains.
#include "game/game.h"

namespace game {

void MultiballStep(Kit& kit, GameState& g) {
  g.liveBalls = 0;
  for (int k = 1; k <= 5; ++k) {
    if (g.ballSlotActive[k] != 1) continue;
    g.liveBalls += 1;
    std::array<float, 3>& slot = g.ballSlots[k];
    g.ballX = slot[0];
    g.ballY = slot[1];
    g.ballAngle = static_cast<int16_t>(Round(slot[2]));
    MoveBall(kit, g);
    slot = {g.ballX, g.ballY, static_cast<float>(g.ballAngle)};
    // Stored before the enemy test: a ball that kills an enemy keeps its course.
    CheckEnemyHits(kit, g);
    kit.PutImage(kFrameLayer, Round(g.ballX), Round(g.ballY), g.ballSprite);
  }
  if (g.liveBalls < 2) EndMultiball(g);
}

void DropFallenBalls(Kit& kit, GameState& g) {
  int remaining = 0;
  for (int k = 1; k <= 5; ++k) {
    if (g.ballSlotActive[k] != 1) continue;
    if (g.ballSlots[k][1] > g.paddleY + 5) {
      g.ballSlotActive[k] = 0;
    } else {
      ++remaining;
    }
  }
  if (remaining >= 2) return;
  EndMultiball(g);
  // The last balls fell together: that is the loss of the ball, as for a
  // single ball (a life, or the end of the game). This runs at the start of
  // the frame's end, which then goes on as usual.
  if (remaining == 0) LoseBall(kit, g);
}

void EndMultiball(GameState& g) {
  g.multiball = 0;
  g.liveBalls = 0;
  for (int k = 1; k <= 5; ++k) {
    if (g.ballSlotActive[k] != 1) continue;
    // The slot keeps its flag but is no longer used.
    g.ballX = g.ballSlots[k][0];
    g.ballY = g.ballSlots[k][1];
    g.ballAngle = static_cast<int16_t>(Round(g.ballSlots[k][2]));
    return;
  }
  // No ball left: leave the workspace ball below the paddle so that it
  // counts as lost rather than flying on from where the last slot was.
  g.ballY = static_cast<float>(g.paddleY + 6);
}

}  // namespace game
