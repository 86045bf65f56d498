#include "game/game.h"

namespace game {

void EnemyWaveCheck(Kit&, GameState&) {}
void StepEnemies(Kit&, GameState&) {}
void SpawnEnemy(Kit&, GameState&) {}
void MoveEnemies(Kit&, GameState&) {}
void CheckEnemyHits(Kit&, GameState&) {}

}  // namespace game
