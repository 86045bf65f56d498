#include "tools/soak/checks.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/types.h"

namespace soak {

namespace {

constexpr int kCells = level_file::kColumns * level_file::kRows;
// The highest top-left corner of a 5 by 5 ball on the screen.
constexpr double kBallMaxX = kit::kScreenWidth - 5, kBallMaxY = kit::kScreenHeight - 5;

struct Broken {
  std::vector<std::string> list;
  void Add(std::string text) { list.push_back(std::move(text)); }
};

// A value outside min..max, or missing. One that is not a number at all is
// reported by AllNumbers.
void InRange(Broken& broken, const Look& look, std::string_view name, double min, double max) {
  double v = 0;
  if (!look.Real(name, v)) {
    broken.Add(std::string(name) + " is missing");
    return;
  }
  if (std::isfinite(v) && !(v >= min && v <= max)) {
    char text[160];
    std::snprintf(text, sizeof text, "%.*s %.9g outside %g..%g", static_cast<int>(name.size()),
                  name.data(), v, min, max);
    broken.Add(text);
  }
}

// Every field is a finite number, or a list of whole numbers.
void AllNumbers(Broken& broken, const Look& look) {
  std::vector<int> list;
  for (const auto& [name, value] : look.fields) {
    if (value.find(' ') != std::string::npos) {
      if (!look.Ints(name, list)) broken.Add(std::string(name) + " holds a value that is not a whole number");
      continue;
    }
    double v = 0;
    if (!look.Real(name, v) || !std::isfinite(v))
      broken.Add(std::string(name) + " is not a finite number: " + std::string(value));
  }
}

// Every ball on the screen: the single ball (also while it rests on the
// paddle) and, in multiball, every ball of an occupied slot.
void BallsOnScreen(Broken& broken, const Look& look) {
  InRange(broken, look, "ballX", 0, kBallMaxX);
  InRange(broken, look, "ballY", 0, kBallMaxY);
  if (look.IntOr("multiball", 0) != 1) return;
  for (int k = 1; k <= 5; ++k) {
    const std::string slot = std::to_string(k);
    if (look.IntOr("ballSlotActive" + slot, 0) != 1) continue;
    InRange(broken, look, "ballSlotX" + slot, 0, kBallMaxX);
    InRange(broken, look, "ballSlotY" + slot, 0, kBallMaxY);
  }
}

// Each launched ball in flight: the single one, or every ball of an occupied
// multiball slot. Its picture lies in the field, from x 5 to 199 and from y 4
// down (on the wall lines at most), unless it is below the paddle, lost in
// this frame. And it never stands still for kStillFrames frame ticks (a
// pause waits for no frame tick).
void BallsInFlight(Broken& broken, Checks& checks, const Look& look, long frame) {
  // The final screen (level 21) keeps the last ball where it was.
  const bool launched = look.IntOr("ballLaunched", 0) == 1 && look.IntOr("level", 0) != 21;
  const bool multiball = look.IntOr("multiball", 0) == 1;
  const double lostBelow = static_cast<double>(look.IntOr("paddleY", 180) + 5);
  for (int k = 0; k <= 5; ++k) {
    BallSeen& seen = checks.balls[k];
    const std::string slot = std::to_string(k);
    const bool flying = launched && (k == 0 ? !multiball : multiball && look.IntOr("ballSlotActive" + slot, 0) == 1);
    double x = 0, y = 0;
    if (!flying || !look.Real(k == 0 ? "ballX" : "ballSlotX" + slot, x) ||
        !look.Real(k == 0 ? "ballY" : "ballSlotY" + slot, y) || !std::isfinite(x) || !std::isfinite(y)) {
      seen.launched = false;
      continue;
    }
    char at[64];
    std::snprintf(at, sizeof at, " at %.9g, %.9g", x, y);
    const std::string where = (k == 0 ? "the ball" : "the ball of slot " + slot) + at;
    // One off the screen is reported by BallsOnScreen already.
    const bool onScreen = x >= 0 && x <= kBallMaxX && y >= 0 && y <= kBallMaxY;
    const double left = std::nearbyint(x), top = std::nearbyint(y);
    if (onScreen && y <= lostBelow && (left < 5 || left + 4 > 199 || top < 4))
      broken.Add(where + " lies outside the field (x 5 to 199, y from 4)");
    if (!seen.launched || seen.x != x || seen.y != y) {
      seen = {true, x, y, frame};
    } else if (frame - seen.sinceFrame >= kStillFrames) {
      broken.Add(where + " has stood still for " + std::to_string(frame - seen.sinceFrame) + " frames");
    }
  }
}

// The bricks are those of the level's file, each hit at most down to 0, the
// grey ones untouched. Not while a level change is under way: then the number
// has moved and the bricks are the old level's until the next one is read.
void BricksOfLevel(Broken& broken, const Checks& checks, const Look& look, long level) {
  if (level < 1 || level > 20) return;
  if (look.IntOr("levelUpPending", 0) != 0 || look.IntOr("levelDownPending", 0) != 0) return;
  std::vector<int> bricks;
  if (!look.Ints("bricks", bricks) || bricks.size() != kCells) {
    broken.Add("bricks is not a line of 192 values");
    return;
  }
  int left = 0;
  for (int v : bricks) left += v >= 1 && v <= 6;
  if (left == 0) return;  // the level is over; the next one is being loaded
  const Grid& file = checks.levels[level];
  for (int i = 0; i < kCells; ++i) {
    const int v = bricks[i], f = file[i];
    if (v < 0 || v > f || (v == 7) != (f == 7)) {
      broken.Add("bricks do not belong to level " + std::to_string(level) + ": " + CellName(i) +
                 " holds " + std::to_string(v) + ", the level's file " + std::to_string(f));
      return;
    }
  }
}

// A level without a brick to break ends in its first frame, so a new game
// may already be on the way to the next one at its first look.
long FirstPlayableLevel(const Checks& checks) {
  for (int n = 1; n <= 20; ++n)
    for (int v : checks.levels[n])
      if (v >= 1 && v <= 6) return n;
  return 21;
}

void CheckGame(Broken& broken, Checks& checks, const Look& look, long frame) {
  long level = 0, lives = 0, score = 0;
  if (!look.Int("level", level) || !look.Int("lives", lives) || !look.Int("score", score)) {
    broken.Add("the game's dump lacks level, lives or score");
    return;
  }
  // LEVEL DOWN lowers the level by two in the catch and adds one back at the
  // frame's end; between the two the number may read 0. Level 21 is the
  // final screen.
  if (look.IntOr("levelDownPending", 0) == 1) {
    InRange(broken, look, "level", 0, 20);
  } else {
    InRange(broken, look, "level", 1, 21);
  }
  if (lives < 0) broken.Add("lives " + std::to_string(lives) + " below 0");
  if (checks.firstLook) {
    if (level < 1 || level > FirstPlayableLevel(checks) || lives != 5 || score != 0)
      broken.Add("a new game starts at level " + std::to_string(level) + " with " +
                 std::to_string(lives) + " lives and score " + std::to_string(score));
  } else {
    if (score < checks.score)
      broken.Add("score fell from " + std::to_string(checks.score) + " to " + std::to_string(score));
    // One lost ball between two looks at most (each fades the screen out and
    // in), and a few extra lives (one per capsule slot).
    if (lives < checks.lives - 1 || lives > checks.lives + 4)
      broken.Add("lives went from " + std::to_string(checks.lives) + " to " + std::to_string(lives));
  }
  checks.score = score;
  checks.lives = lives;
  BallsOnScreen(broken, look);
  BallsInFlight(broken, checks, look, frame);
  for (int i = 0; i <= 3; ++i) InRange(broken, look, "capsuleKind" + std::to_string(i), 0, 13);
  BricksOfLevel(broken, checks, look, level);
}

void CheckMenu(Broken& broken, const Look& look) {
  InRange(broken, look, "pointerX", 0, kit::kScreenWidth - 1);
  InRange(broken, look, "pointerY", 0, kit::kScreenHeight - 1);
  InRange(broken, look, "hoveredItem", 0, 5);
}

void CheckEditor(Broken& broken, const Look& look) {
  InRange(broken, look, "cursorColumn", 1, level_file::kColumns);
  InRange(broken, look, "cursorRow", 1, level_file::kRows);
  InRange(broken, look, "selectedKind", 1, 7);
  InRange(broken, look, "paletteMode", 0, 1);
  Grid grid{};
  if (!EditorGrid(look, grid)) {
    broken.Add("the editor's dump lacks a row of 12 cells");
    return;
  }
  for (int i = 0; i < kCells; ++i) {
    if (grid[i] < 0 || grid[i] > 7) {
      broken.Add("editor cell " + CellName(i) + " holds " + std::to_string(grid[i]));
      return;
    }
  }
}

}  // namespace

Grid GridOf(const level_file::Field& field) {
  Grid grid{};
  for (int r = 1; r <= level_file::kRows; ++r)
    for (int c = 1; c <= level_file::kColumns; ++c)
      grid[(r - 1) * level_file::kColumns + (c - 1)] = field[level_file::CellIndex(c, r)];
  return grid;
}

std::string CellName(size_t i) {
  return "column " + std::to_string(i % level_file::kColumns + 1) + " row " +
         std::to_string(i / level_file::kColumns + 1);
}

bool LoadLevels(Checks& checks, const std::filesystem::path& gameDir, std::string& error) {
  for (int n = 1; n <= 20; ++n) {
    const std::filesystem::path path = gameDir / "DATA" / "LEVELS" / ("vol" + std::to_string(n) + ".dat");
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    level_file::Field field{};
    if (bytes.empty() || !level_file::Decode(bytes, field)) {
      error = "cannot read " + path.string();
      return false;
    }
    checks.levels[n] = GridOf(field);
    // The game reads a value outside 0..7 as an empty cell.
    for (int& v : checks.levels[n])
      if (v < 0 || v > 7) v = 0;
  }
  return true;
}

void BeginProgram(Checks& checks, std::string_view program) {
  checks.program = std::string(program);
  checks.firstLook = true;
  checks.score = checks.lives = 0;
  checks.balls = {};
}

std::vector<std::string> CheckLook(Checks& checks, const Look& look, long frame) {
  Broken broken;
  if (look.fields.empty()) return {};  // a program without a dump (the intro)
  AllNumbers(broken, look);
  if (checks.program == "voltrane") CheckGame(broken, checks, look, frame);
  if (checks.program == "menu") CheckMenu(broken, look);
  if (checks.program == "voledit") CheckEditor(broken, look);
  checks.firstLook = false;
  return broken.list;
}

bool EditorGrid(const Look& look, Grid& grid) {
  std::vector<int> row;
  for (int r = 1; r <= level_file::kRows; ++r) {
    if (!look.Ints("row" + std::to_string(r), row) || row.size() != level_file::kColumns) return false;
    for (int c = 0; c < level_file::kColumns; ++c) grid[(r - 1) * level_file::kColumns + c] = row[c];
  }
  return true;
}

}  // namespace soak
