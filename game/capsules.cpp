#include "game/game.h"

namespace game {

void ReleaseCapsule(Kit&, GameState&, int, int, bool) {}
void StepCapsules(Kit&, GameState&) {}
void ApplyCapsuleEffect(Kit&, GameState&, int) {}
void ShowEffectTimers(Kit&, GameState&) {}

}  // namespace game
