#include "game/game.h"

namespace game {

void ShowLaserTimer(Kit&, GameState&) {}
void FireLaser(Kit&, GameState&) {}

}  // namespace game
