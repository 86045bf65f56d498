// The game's state after its start-up (sprites, angle tables), built once
// per process so that each input starts from it without redrawing it.
#pragma once

#include "game/game_state.h"

namespace fuzz {

const game::GameState& GamePrototype();

}  // namespace fuzz
