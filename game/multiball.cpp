#include "game/game.h"

namespace game {

void MultiballStep(Kit&, GameState&) {}
void DropFallenBalls(Kit&, GameState&) {}
void EndMultiball(GameState&) {}

}  // namespace game
