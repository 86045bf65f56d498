// Falling capsules: their release from hit bricks, their fall and catch, the
// thirteen effects and the per-frame glue and barrier timers.
#include <array>
#include <cmath>
#include <cstdio>

#include "common/brick_grid.h"
#include "game/game.h"

namespace game {
namespace {

struct CapsuleLook {
  const char* letter;
  int colour;         // the falling letter
  int messageColour;  // the message in the box
  int catchSound;     // played on voice 1
};

// Indexed by CapsuleKind; kind 0 is an empty slot.
constexpr std::array<CapsuleLook, kCapsuleKinds + 1> kLooks = {{
    {"", 0, 0, 0},
    {"L", 49, 50, kSoundTake1},  // kExtraLife
    {"N", 50, 49, kSoundTake3},  // kLevelUp
    {"S", 51, 51, kSoundTake1},  // kSpeedUp
    {"$", 51, 51, kSoundTake1},  // kExtraPoints
    {"P", 52, 52, kSoundTake3},  // kLevelDown
    {"G", 53, 53, kSoundTake2},  // kGlue
    {"L", 54, 54, kSoundTake2},  // kLaser
    {"D", 55, 55, kSoundTake2},  // kSlowDown
    {"F", 56, 56, kSoundTake2},  // kLengthen
    {"B", 57, 57, kSoundLevel},  // kBarrier
    {"T", 58, 57, kSoundLevel},  // kShorten
    {"M", 59, 59, kSoundLevel},  // kManyBalls
    {"I", 67, 67, kSoundLevel},  // kInvert
}};

void AddFive(Kit& kit, GameState& g) {
  g.score += 5;
  DrawStatusPanel(kit, g);
}

// Hands the paddle back to the plain mouse without letting it jump.
void CancelMirror(Kit& kit, GameState& g) {
  if (g.invertMouse == 1) {
    kit.SetMousePosition(g.paddleX, 180);
    g.invertMouse = 0;
  }
}

// "NAME: n" with n = INT(|start - now + 1|), into frameLayer.
void DrawCountdown(Kit& kit, const char* name, float start, float now, int x, int y,
                   int colour) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%d", name, Floor(std::fabs(start - now + 1.0f)));
  kit.DrawText(kFrameLayer, text, x, y, colour, kit::kTextCurrentStyle);
}

}  // namespace

// LEVEL DOWN lowers the level by two at once for the end of the frame to add
// one back. A later level capsule in the same frame, or the ball lost in it,
// takes that back first, so the level moves by one step at most and always
// names the bricks in play.
void CancelLevelChange(GameState& g) {
  if (g.levelDownPending == 1) g.level = static_cast<int16_t>(g.level + 2);
  g.levelUpPending = g.levelDownPending = 0;
}

void ReleaseCapsule(Kit& kit, GameState& g, int column, int row, bool byLaser) {
  int slot = -1;
  for (int s = 0; s < 4; ++s) {
    kit.RandomizeFromClock();
    int toss = Floor(kit.Rnd() * 2.0f);
    if (g.capsuleKind[s] == 0 && toss == 0) {
      g.capsuleKind[s] = static_cast<int16_t>(Floor(kit.Rnd() * kCapsuleKinds + 1.0f));
      // The letter starts inside its brick's cell.
      g.capsulePos[s][0] = static_cast<int16_t>(brick_grid::CellX(column) + 4);
      g.capsulePos[s][1] = static_cast<int16_t>(brick_grid::CellY(row) + 1);
      slot = s;
      break;
    }
  }
  if (slot < 0) return;

  int16_t& kind = g.capsuleKind[slot];
  if (kind == kExtraLife || kind == kLevelUp) kind = static_cast<int16_t>(Round(kit.Rnd() * 6.0f));
  if (kind == kLevelDown && g.level == 1) kind = kExtraPoints;
  if (kind == kLevelDown && byLaser) kind = kExtraPoints;
  if (kind == kLevelDown && !byLaser && Floor(kit.Rnd() * 3.0f) > 0) kind = kExtraPoints;
  if (kind == kLevelDown && !byLaser && g.multiball == 1) kind = kExtraPoints;
}

void StepCapsules(Kit& kit, GameState& g) {
  // catchLayer holds nothing between catch tests: rather than clearing all
  // of it for every slot, each letter is erased again right after its test.
  for (int s = 0; s < 4; ++s) {
    int kind = g.capsuleKind[s];
    if (kind <= 0 || kind > kCapsuleKinds) continue;
    const CapsuleLook& look = kLooks[kind];
    int x = g.capsulePos[s][0], y = g.capsulePos[s][1];
    kit.DrawText(kFrameLayer, look.letter, x, y, look.colour, kit::kTextCurrentStyle);
    kit.DrawText(kCatchLayer, look.letter, x, y, look.colour, kit::kTextCurrentStyle);
    // The full-size paddle catches, whatever size is drawn.
    const bool caught = kit.ImageHitsLayer(kCatchLayer, g.paddleX, g.paddleY, g.paddleSprite) != 0;
    kit.FillBox(kCatchLayer, x, y, x + 7, y + 7, 0);  // a glyph's cell

    g.capsulePos[s][1] = static_cast<int16_t>(y + 1);
    if (g.capsulePos[s][1] > 185) {
      // Drawn at y 185 or lower it lies wholly below the paddle and cannot be caught.
      g.capsuleKind[s] = 0;
      continue;
    }
    if (caught) {
      Play(kit, g, look.catchSound, 1);
      g.caughtCapsule = static_cast<int16_t>(kind);
      g.capsuleKind[s] = 0;
      ApplyCapsuleEffect(kit, g, kind);
    }
  }
}

void ApplyCapsuleEffect(Kit& kit, GameState& g, int kind) {
  ClearMessageBox(kit, kBackgroundLayer);
  ClearMessageBox(kit, kScreen);
  if (kind <= 0 || kind > kCapsuleKinds) {
    g.caughtCapsule = 0;
    return;
  }

  const char* message = nullptr;
  int colour = kLooks[kind].messageColour;
  switch (kind) {
    case kExtraLife:
      g.lives += 1;
      DrawStatusPanel(kit, g);
      message = "EXTRA LIVE";
      break;
    case kLevelUp:
      CancelLevelChange(g);
      g.levelUpPending = 1;
      kit.DrawText(kScreen, "LEVEL UP", kMessageX, kMessageY, colour, kit::kTextCurrentStyle);
      kit.Delay(1.0f);
      break;
    case kSpeedUp:
      if (g.ballSpeed < 1.3f) {
        g.ballSpeed += 0.1f;
        message = "SPEED UP";
      } else {
        AddFive(kit, g);
        message = "MAX SPEED";
      }
      break;
    case kExtraPoints:
      kit.RandomizeFromClock();
      g.score = Round(static_cast<float>(g.score) + kit.Rnd() * 10.0f + 1.0f);
      DrawStatusPanel(kit, g);
      message = "EXTRA POINTS";
      break;
    case kLevelDown:
      // Under a pending LEVEL DOWN the level in play is two higher, so above 1.
      if (g.level > 1 || g.levelDownPending == 1) {
        CancelLevelChange(g);
        g.level -= 2;
        g.levelDownPending = 1;
        kit.DrawText(kScreen, "LEVEL DOWN", kMessageX, kMessageY, colour,
                     kit::kTextCurrentStyle);
        kit.Delay(1.0f);
      }
      break;
    case kGlue:
      if (g.multiball == 0) {
        AddFive(kit, g);
        g.glueStart = kit.ClockTime();
        g.shortPaddle = 0;
        g.longPaddle = 0;
        message = "GLUE";
      } else {
        AddFive(kit, g);
        AddFive(kit, g);
        message = "MULTIBALL ON";
        colour = 59;
      }
      break;
    case kLaser:
      AddFive(kit, g);
      g.laserStart = kit.ClockTime();
      g.shortPaddle = 0;
      g.longPaddle = 0;
      message = "LASER";
      break;
    case kSlowDown:
      if (g.ballSpeed > 0.4f) {
        g.ballSpeed -= 0.1f;
        message = "SLOW DOWN";
      } else {
        message = "MAX SLOW";
      }
      break;
    case kLengthen:
      if (g.shortPaddle == 1) {
        g.shortPaddle = 0;
        g.longPaddle = 0;
        message = "LENGTH";
      } else if (g.longPaddle == 0) {
        g.longPaddle = 1;
        message = "LENGTH";
      } else {
        AddFive(kit, g);
        message = "MAX LENGTH";
      }
      g.laserStart = 0;
      g.glueStart = 0;
      CancelMirror(kit, g);
      break;
    case kBarrier:
      AddFive(kit, g);
      g.barrierStart = kit.ClockTime();
      message = "BAR";
      break;
    case kShorten:
      AddFive(kit, g);
      if (g.longPaddle == 1) {
        g.longPaddle = 0;
        g.shortPaddle = 0;
        g.glueStart = 0;
        g.laserStart = 0;
        message = "GET SHORT";
      } else if (g.shortPaddle == 0) {
        g.shortPaddle = 1;
        g.glueStart = 0;
        g.laserStart = 0;
        message = "GET SHORT";
      } else {
        message = "MAX SHORT";
      }
      CancelMirror(kit, g);
      break;
    case kManyBalls:
      g.glueStart = 0;
      if (g.multiball == 0) {
        g.multiball = 1;
        for (int k = 1; k <= 5; ++k) {
          g.ballSlotActive[k] = 1;
          g.ballSlots[k] = {g.ballX, g.ballY,
                            static_cast<float>(Mod(25 * k + g.ballAngle - 50, 360))};
        }
        message = "MULTIBALL";
      } else {
        AddFive(kit, g);
        message = "MULTIBALL ON";
      }
      break;
    case kInvert:
      AddFive(kit, g);
      if (g.invertMouse == 0) {
        g.paddleX = static_cast<int16_t>(174 - g.paddleX);
        kit.SetMousePosition(g.paddleX, 180);
        if (g.shortPaddle == 1 && g.paddleX > 150) kit.SetMousePosition(g.paddleX - 10, 180);
        g.shortPaddle = 0;
        g.longPaddle = 0;
        g.invertMouse = 1;
        message = "INVERT ON";
      } else {
        kit.SetMousePosition(g.paddleX, 180);
        g.invertMouse = 0;
        g.shortPaddle = 0;
        g.longPaddle = 0;
        message = "INVERT OFF";
      }
      break;
    default:
      break;
  }
  if (message != nullptr)
    kit.DrawText(kBackgroundLayer, message, kMessageX, kMessageY, colour, kit::kTextCurrentStyle);
  g.caughtCapsule = 0;
}

void ShowEffectTimers(Kit& kit, GameState& g) {
  float now = kit.ClockTime();
  if (g.glueStart > 0 && std::fabs(now - g.glueStart) < 12.0f) {
    DrawCountdown(kit, "GLUE: ", g.glueStart, now, 230, 130, 53);
    int x = g.paddleX, y = g.paddleY;
    kit.DrawLine(kFrameLayer, x + 5, y, x + 25, y, 53);
    kit.DrawLine(kFrameLayer, x + 6, y + 1, x + 24, y + 1, 53);
    kit.DrawLine(kFrameLayer, x + 7, y + 2, x + 23, y + 2, 53);
  } else {
    g.glueStart = 0;
  }

  ShowLaserTimer(kit, g);

  now = kit.ClockTime();
  if (g.barrierStart > 0 && std::fabs(now - g.barrierStart) < 12.0f) {
    DrawCountdown(kit, "BAR: ", g.barrierStart, now, 230, 164, 57);
    for (int i = 0; i < 5; ++i) kit.DrawLine(kFrameLayer, 6, 185 + i, 197, 185 + i, 62 + i);
  } else {
    g.barrierStart = 0;
  }
}

}  // namespace game
