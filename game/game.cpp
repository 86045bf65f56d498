#include "game/game.h"

namespace game {

void StartGame(Kit&) {}

}  // namespace game
