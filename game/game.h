// The game program's procedures. Each works on the kit and the one GameState.
#pragma once

#include <iosfwd>
#include <span>

#include "game/game_state.h"
#include "platform/kit/kit.h"

namespace game {

using kit::Kit;

// Program entry: start-up, then the frame loop until the program ends.
void StartGame(Kit& kit);

// flow.cpp: frame loop and its ways out.
void FrameLoop(Kit& kit, GameState& g);
void LoseLife(Kit& kit, GameState& g);  // LoseBall, then EndOfFrame
void LoseBall(Kit& kit, GameState& g);  // a life lost (or the game), without the frame's end
void EndOfFrame(Kit& kit, GameState& g);
void ResetEffects(Kit& kit, GameState& g);
[[noreturn]] void ReturnToMenu(Kit& kit);
[[noreturn]] void GameOver(Kit& kit, GameState& g);

// graphics.cpp
void BuildGraphics(Kit& kit, GameState& g);
// level.cpp
void LoadLevel(Kit& kit, GameState& g);
void DrawBrickField(Kit& kit, GameState& g);
int BricksLeft(const GameState& g);
// ball.cpp
void MoveBall(Kit& kit, GameState& g);
void LaunchAngle(GameState& g);
void PaddleBounce(GameState& g);
void UnstickBall(Kit& kit, GameState& g);
// panel.cpp
void DrawStatusPanel(Kit& kit, GameState& g);
void ClearMessageBox(Kit& kit, int layer);
// sounds.cpp: settings.cfg and the twelve effects.
void ReadSettings(Kit& kit, GameState& g);
void LoadSounds(Kit& kit, GameState& g);
void Play(Kit& kit, const GameState& g, int slot, int voice);  // only while soundOn
// screens.cpp
void PauseGame(Kit& kit, GameState& g);
[[noreturn]] void ShowFinalScreen(Kit& kit, GameState& g);

// capsules.cpp
void ReleaseCapsule(Kit& kit, GameState& g, int column, int row, bool byLaser);
void StepCapsules(Kit& kit, GameState& g);
void ApplyCapsuleEffect(Kit& kit, GameState& g, int kind);
void ShowEffectTimers(Kit& kit, GameState& g);  // glue, laser, barrier
void CancelLevelChange(GameState& g);  // drops a pending LEVEL UP or LEVEL DOWN
// laser.cpp
void ShowLaserTimer(Kit& kit, GameState& g);  // the laser half of ShowEffectTimers
void FireLaser(Kit& kit, GameState& g);
// enemies.cpp
void EnemyWaveCheck(Kit& kit, GameState& g);  // frame step 14
void StepEnemies(Kit& kit, GameState& g);     // frame step 15
void SpawnEnemy(Kit& kit, GameState& g);
void MoveEnemies(Kit& kit, GameState& g);
void CheckEnemyHits(Kit& kit, GameState& g);
// multiball.cpp
void MultiballStep(Kit& kit, GameState& g);  // frame step 8
void DropFallenBalls(Kit& kit, GameState& g);
void EndMultiball(GameState& g);

// graphics.cpp: the wall picture (colour 39 outside x 6..198, y 6..189).
void DrawWallFrame(Kit& kit, int layer);
// level.cpp: pieces of LoadLevel also used by ResetEffects and tests.
void ReadLevelFile(Kit& kit, GameState& g);
void ClearEnemiesAndBallSlots(GameState& g);
// sounds.cpp: the settings number; found is false for an empty file.
float ParseSettingsNumber(std::span<const uint8_t> bytes, bool& found);
// numbers.cpp: sinTable and cosTable.
void BuildAngleTables(GameState& g);
// dump.cpp: "name value" lines for the headless host's dump command.
void WriteStateDump(const GameState& g, float now, std::ostream& out);

// Number helpers: round to nearest with ties to even, INT, MOD.
int Round(float x);
int Floor(float x);
inline int Mod(int a, int b) { return a % b; }  // keeps the dividend's sign

}  // namespace game
