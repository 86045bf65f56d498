/*
 * Runs the game one frame at a time and decides how each frame ends. FrameLoop reads the input,
 * moves the ball, composes the picture on the frame layer and copies it to the screen. It then
 * goes either to LoseLife, when the single ball has fallen past the paddle, or straight to
 * EndOfFrame. EndOfFrame waits for the next tick or loads another level, and the ways out of the
 * game all pass through ReturnToMenu.
 */
#include "game/game.h"

namespace game {

using kit::kScEscape;
using kit::kScP;
using kit::kScSpace;
using kit::kYes;

namespace {

// With the normal mouse range of 6 to 168, 174 - x mirrors the paddle: 6 becomes 168 and 168
// becomes 6. The long paddle stops at 160 because its second image is drawn 8 pixels further
// right, which again gives 168.
void ReadPaddle(Kit& kit, GameState& g) {
  if (g.mouseControl == 1) {
    const int x = kit.MouseX();
    g.paddleX = static_cast<int16_t>(g.invertMouse == 1 ? 174 - x : x);
  }
  if (g.longPaddle == 1 && g.paddleX > 160) g.paddleX = 160;
}

void RestingBall(Kit& kit, GameState& g) {
  if (g.mouseControl == 1 && kit.LeftButton() == kYes) {
    g.ballLaunched = 1;
    LaunchAngle(g);
    Play(kit, g, kSoundClick, 1);
  }
  if (kit.KeyDown(kScSpace) == kYes) {
    g.ballLaunched = 1;
    LaunchAngle(g);
  }
  // A glued ball keeps glueOffset, otherwise restOffset applies: paddleX 80 and offset 12 put the
  // ball at 92.
  g.ballX = static_cast<float>(g.paddleX + (g.glueStart > 0 ? g.glueOffset : g.restOffset));
  CheckEnemyHits(kit, g);
  g.ballY = 175;
}

void DrawPaddleAndBall(Kit& kit, GameState& g) {
  if (g.shortPaddle == 0) {
    kit.PutImage(kFrameLayer, g.paddleX, 180, g.paddleSprite);
  } else {
    kit.PutImageScaled(kFrameLayer, g.paddleX, 180, g.paddleSprite, 0, 20, 4);
  }
  if (g.multiball == 0) kit.PutImage(kFrameLayer, Round(g.ballX), Round(g.ballY), g.ballSprite);
  if (g.longPaddle == 1) kit.PutImage(kFrameLayer, g.paddleX + 8, 180, g.paddleSprite);
}

}  // namespace

void FrameLoop(Kit& kit, GameState& g) {
  kit.SetMouseRange(6, 175, g.shortPaddle == 1 ? 178 : 168, 185);
  if (kit.KeyDown(kScEscape) == kYes) ReturnToMenu(kit);
  ReadPaddle(kit, g);
  if (kit.KeyDown(kScP) == kYes) PauseGame(kit, g);
  if (g.ballLaunched == 0) RestingBall(kit, g);
  // This wipes the previous frame's moving images, so it must come before the drawing below.
  kit.CopyLayer(kBackgroundLayer, kFrameLayer);
  // A ball released by RestingBall above already moves in this same frame.
  if (g.ballLaunched == 1 && g.multiball == 0) {
    MoveBall(kit, g);
    CheckEnemyHits(kit, g);
  }
  if (g.ballLaunched == 1 && g.multiball == 1) MultiballStep(kit, g);
  DrawPaddleAndBall(kit, g);
  StepCapsules(kit, g);
  ShowEffectTimers(kit, g);
  EnemyWaveCheck(kit, g);
  StepEnemies(kit, g);
  kit.CopyLayer(kFrameLayer, kScreen);
  // With paddleY at 180 the ball is lost once ballY exceeds 185; a resting ball at 175 never is.
  if (g.multiball == 0 && g.ballY > g.paddleY + 5) {
    LoseLife(kit, g);
  } else {
    EndOfFrame(kit, g);
  }
}

void ResetEffects(Kit& kit, GameState& g) {
  g.capsuleKind = {};
  g.caughtCapsule = 0;
  g.ballRising = 1;
  g.ballSpeed = 0.5f;
  g.glueStart = g.laserStart = g.barrierStart = 0;
  g.shortPaddle = g.longPaddle = g.ballLaunched = g.multiball = g.invertMouse = 0;
  // A level change caught in the frame that loses the ball is dropped with it.
  CancelLevelChange(g);
  g.ballX = static_cast<float>(g.paddleX + g.restOffset);
  g.ballY = 175;
  g.enemySpeed = 0.05f;
  g.enemyClock = kit.ClockTime();
  ClearEnemiesAndBallSlots(g);
  DrawStatusPanel(kit, g);
}

void LoseBall(Kit& kit, GameState& g) {
  Play(kit, g, kSoundLost, 1);
  // Lives are tested before they are reduced, so a ball can still be played at 0 lives: starting
  // from 5 with none gained, the sixth loss ends the game. GameOver does not return.
  if (g.lives <= 0) GameOver(kit, g);
  g.lives = static_cast<int16_t>(g.lives - 1);
  g.ballLaunched = 0;
  g.ballX = static_cast<float>(g.restOffset + g.paddleX);
  ResetEffects(kit, g);
  g.ballY = 175;
  g.glueStart = g.laserStart = g.barrierStart = 0;
  g.shortPaddle = g.longPaddle = 0;
  g.ballSpeed = 0.5f;
  // The picture is rebuilt while the screen is black, then faded in with the palette saved by
  // BuildGraphics.
  kit.FadeToColour(0, 0, 0);
  DrawStatusPanel(kit, g);
  kit.CopyLayer(kBackgroundLayer, kFrameLayer);
  kit.PutImage(kFrameLayer, g.paddleX, 180, g.paddleSprite);
  kit.PutImage(kFrameLayer, Round(g.ballX), Round(g.ballY), g.ballSprite);
  kit.CopyLayer(kFrameLayer, kScreen);
  kit.FadeToPalette(g.savedPalette);
}

void LoseLife(Kit& kit, GameState& g) {
  LoseBall(kit, g);
  EndOfFrame(kit, g);
}

void EndOfFrame(Kit& kit, GameState& g) {
  if (g.multiball == 1) DropFallenBalls(kit, g);
  const int left = BricksLeft(g);
  // Losing the ball does not stop a cleared level from ending, since LoseLife comes through here
  // as well.
  if (left != 0 && g.levelUpPending != 1 && g.levelDownPending != 1) {
    // One step per tick; a late frame is not caught up.
    kit.WaitFrameTick();
    return;
  }
  if (g.soundOn == 1 && g.levelUpPending == 0 && g.levelDownPending == 0) {
    Play(kit, g, kSoundFinish, 2);
  }
  // The step of one is added whatever ended the level, a pending level down included.
  g.level = static_cast<int16_t>(g.level + 1);
  kit.FadeToColour(0, 0, 0);
  kit.Delay(0.5f);
  LoadLevel(kit, g);
}

void ReturnToMenu(Kit& kit) {
  kit.KitStop();
  kit.StartProgram("ROUTINES\\menu.exe");
}

void GameOver(Kit& kit, GameState& g) {
  Play(kit, g, kSoundLost, 1);
  kit.DrawText(kScreen, "GAME OVER", 60, 50, 50, kit::kTextBold);
  kit.Delay(3.0f);
  kit.FadeToColour(0, 0, 0);
  ReturnToMenu(kit);
}

}  // namespace game
