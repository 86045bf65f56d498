// A level made in the editor and put in place of vol1.dat is what the game
// shows as its first level.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/brick_grid.h"
#include "common/level_file.h"
#include "script.h"
#include "scenario.h"

namespace editor_test {
namespace {

TEST(SavedLevel, PlaysAsTheGamesFirstLevel) {
  GameFolder folder;
  // (1,1) kind 1, (12,1) kind 1, (12,16) kind 7, (6,8) kind 4.
  std::string script = StartEmpty() + Tap(kSpace) + HoldToEdge(kRight) + Tap(kSpace) +
                       Tap(kEnter) + HoldToEdge(kDown) + Tap(kEnter) + HoldToEdge(kDown) +
                       Tap(kSpace) + Tap(kEnter) + HoldToEdge(kUp) + Step(kDown) + Step(kDown) +
                       Step(kDown) + Tap(kEnter) + HoldToEdge(kUp) + HoldToEdge(kLeft);
  for (int i = 0; i < 5; ++i) script += Step(kRight);
  for (int i = 0; i < 7; ++i) script += Step(kDown);
  script += Tap(kSpace) + SaveAndEnd();
  const kit::HeadlessResult edited = folder.RunEditor(script);
  ASSERT_EQ(edited.status, 0) << Transcript(edited);
  const level_file::Field field = FieldWith({{1, 1, 1}, {12, 1, 1}, {12, 16, 7}, {6, 8, 4}});
  const std::vector<uint8_t> saved = folder.Read("level.dat");
  ASSERT_EQ(saved, level_file::Encode(field));

  folder.Write("DATA/LEVELS/vol1.dat", saved);
  const kit::HeadlessResult game = folder.RunChain("voltrane", "wait 2s\nshot g.png\n");
  const auto it = game.shots.find("g.png");
  ASSERT_NE(it, game.shots.end()) << Transcript(game);
  const kit::Layer& screen = it->second.pixels;
  for (int c = 1; c <= level_file::kColumns; ++c) {
    for (int r = 1; r <= level_file::kRows; ++r) {
      const int v = field[level_file::CellIndex(c, r)];
      const int x0 = brick_grid::CellX(c), y0 = brick_grid::CellY(r);
      // Outer ring and centre of the brick image of kind v.
      const int outer = screen[y0 * 320 + x0], centre = screen[(y0 + 4) * 320 + x0 + 6];
      if (v > 0) {
        EXPECT_EQ(outer, 5 * (v - 1) + 1) << "cell " << c << "," << r;
        EXPECT_EQ(centre, 5 * (v - 1) + 5) << "cell " << c << "," << r;
      } else if (r < level_file::kRows) {  // the ball and paddle live below the last row
        EXPECT_FALSE(outer >= 1 && outer <= 35) << "cell " << c << "," << r;
      }
    }
  }
}

}  // namespace
}  // namespace editor_test
