/*
 * Writes the game state as text so that one frame can be compared with another. The helpers each
 * print one line, and the dump function calls them in a fixed order, first for the single values,
 * then for the capsule, enemy and ball slots, and last for the brick field. Empty slots are
 * printed too, so the number of lines stays the same whatever is in play. Nothing in the state is
 * changed.
 */
#include <cstdio>
#include <ostream>

#include "common/level_file.h"
#include "game/game.h"

namespace game {

namespace {

void Int(std::ostream& out, const char* name, int value) { out << name << ' ' << value << '\n'; }

// Nine significant digits are enough to tell any two float values apart, so reading the text back
// gives the same float. The longest results, such as -1.17549435e-38, fit easily in the 32 bytes.
void Real(std::ostream& out, const char* name, float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  out << name << ' ' << text << '\n';
}

// The index is joined to the name without a space: slot 2 of capsuleX holding 40 prints "capsuleX2
// 40".
void Indexed(std::ostream& out, const char* name, int index, int value) {
  out << name << index << ' ' << value << '\n';
}

void IndexedReal(std::ostream& out, const char* name, int index, float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  out << name << index << ' ' << text << '\n';
}

}  // namespace

// One "name value" line per field, after the clock time. The brick field is one line
// "bricks V V ..." of the 192 cells, row 1 to 16 and within a row column
// 1 to 12 (so the line reads like the grid, left to right, top to bottom).
void DumpState(const GameState& g, float now, std::ostream& out) {
  Real(out, "clock", now);
  Int(out, "level", g.level);
  Int(out, "lives", g.lives);
  Int(out, "score", g.score);
  Int(out, "paddleX", g.paddleX);
  Int(out, "paddleY", g.paddleY);
  Real(out, "ballX", g.ballX);
  Real(out, "ballY", g.ballY);
  Int(out, "ballAngle", g.ballAngle);
  Real(out, "ballSpeed", g.ballSpeed);
  Int(out, "ballRising", g.ballRising);
  Int(out, "ballLaunched", g.ballLaunched);
  Int(out, "restOffset", g.restOffset);
  Int(out, "glueOffset", g.glueOffset);
  Int(out, "caughtCapsule", g.caughtCapsule);
  Int(out, "shortPaddle", g.shortPaddle);
  Int(out, "longPaddle", g.longPaddle);
  Int(out, "multiball", g.multiball);
  Int(out, "invertMouse", g.invertMouse);
  Int(out, "levelUpPending", g.levelUpPending);
  Int(out, "levelDownPending", g.levelDownPending);
  Int(out, "liveBalls", g.liveBalls);
  Real(out, "glueStart", g.glueStart);
  Real(out, "laserStart", g.laserStart);
  Real(out, "barrierStart", g.barrierStart);
  Real(out, "enemySpeed", g.enemySpeed);
  Real(out, "enemyClock", g.enemyClock);
  Real(out, "finalScreenPace", g.finalScreenPace);
  // Capsule slots count from 0, unlike the enemy and ball slots below, whose element 0 is unused.
  for (int i = 0; i <= 3; ++i) {
    Indexed(out, "capsuleKind", i, g.capsuleKind[i]);
    Indexed(out, "capsuleX", i, g.capsulePos[i][0]);
    Indexed(out, "capsuleY", i, g.capsulePos[i][1]);
  }
  for (int i = 1; i <= 3; ++i) {
    Indexed(out, "enemyActive", i, g.enemyActive[i]);
    IndexedReal(out, "enemyX", i, g.enemyState[i][0]);
    IndexedReal(out, "enemyY", i, g.enemyState[i][1]);
    IndexedReal(out, "enemyDir", i, g.enemyState[i][2]);
    Indexed(out, "enemySpin", i, g.enemySpin[i]);
  }
  for (int k = 1; k <= 5; ++k) {
    Indexed(out, "ballSlotActive", k, g.ballSlotActive[k]);
    IndexedReal(out, "ballSlotX", k, g.ballSlots[k][0]);
    IndexedReal(out, "ballSlotY", k, g.ballSlots[k][1]);
    IndexedReal(out, "ballSlotAngle", k, g.ballSlots[k][2]);
  }
  // Each value brings its own leading space, so the line has none at its end.
  out << "bricks";
  for (int r = 1; r <= level_file::kRows; ++r) {
    for (int c = 1; c <= level_file::kColumns; ++c) {
      out << ' ' << g.brickField[level_file::CellIndex(c, r)];
    }
  }
  out << '\n';
}

}  // namespace game
