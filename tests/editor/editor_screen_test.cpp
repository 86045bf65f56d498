// What the editor shows: palette, brick images, frame, the brick palette and
// the selection frames, read from screenshots of the headless host.
#include <gtest/gtest.h>

#include "common/brick_grid.h"
#include "common/level_file.h"
#include "script.h"
#include "scenario.h"

namespace editor_test {
namespace {

using brick_grid::CellX;
using brick_grid::CellY;

int Pixel(const kit::Shot& shot, int x, int y) { return shot.pixels[y * 320 + x]; }

std::array<int, 3> Entry(const kit::Shot& shot, int index) {
  return {shot.palette[3 * index], shot.palette[3 * index + 1], shot.palette[3 * index + 2]};
}

const kit::Shot& ShotOf(const kit::HeadlessResult& r, const std::string& name) {
  static const kit::Shot empty{};
  const auto it = r.shots.find(name);
  EXPECT_NE(it, r.shots.end()) << Transcript(r);
  return it == r.shots.end() ? empty : it->second;
}

// The brick map: ring j (1 outermost .. 5) at each pixel of a 16x8 brick.
int Ring(int x, int y) {
  const int fromSide = std::min(x, 15 - x);
  if (y >= 5) return std::min({fromSide, 7 - y}) + 1;
  return std::min(fromSide, y) + 1;
}

void ExpectBrick(const kit::Shot& shot, int x0, int y0, int kind) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(Pixel(shot, x0 + x, y0 + y), 5 * (kind - 1) + Ring(x, y))
          << "kind " << kind << " at " << x << "," << y;
    }
  }
}

class EditorScreen : public ::testing::Test {
 protected:
  GameFolder folder;
};

TEST_F(EditorScreen, PaletteTableIsSet) {
  const kit::HeadlessResult r = folder.RunEditor(StartEmpty() + "shot s.png\n" + SaveAndEnd());
  const kit::Shot& s = ShotOf(r, "s.png");
  struct Want {
    int index, r, g, b;
  };
  const Want wants[] = {{0, 0, 0, 0},     {1, 23, 0, 0},    {10, 0, 63, 0},   {13, 0, 0, 43},
                        {18, 43, 43, 0},  {24, 0, 53, 53},  {26, 23, 0, 23},  {35, 63, 63, 63},
                        {38, 0, 7, 0},    {39, 63, 4, 4},   {40, 0, 15, 0},   {42, 0, 30, 0},
                        {46, 50, 50, 0},  {47, 30, 30, 30}, {48, 10, 50, 40}, {255, 0, 0, 0}};
  for (const Want& w : wants) {
    EXPECT_EQ(Entry(s, w.index), (std::array<int, 3>{w.r, w.g, w.b})) << "entry " << w.index;
  }
}

TEST_F(EditorScreen, GridFramePaletteAndSelections) {
  folder.Write("level.dat", level_file::Encode(FieldWith({{3, 1, 3}, {12, 16, 7}, {5, 5, 9}})));
  const kit::HeadlessResult r = folder.RunEditor(StartLoaded() + "shot s.png\n" + SaveAndEnd());
  const kit::Shot& s = ShotOf(r, "s.png");

  ExpectBrick(s, CellX(3), CellY(1), 3);
  ExpectBrick(s, CellX(12), CellY(16), 7);
  for (int k = 1; k <= 7; ++k) {
    if (k != 1) ExpectBrick(s, 250, 20 * k - 10, k);  // kind 1 sits inside the selection frame
  }
  // A value without an image leaves its cell as the background.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int p = Pixel(s, CellX(5) + x, CellY(5) + y);
      ASSERT_TRUE(p == 38 || (p >= 40 && p <= 42)) << x << "," << y << " is " << p;
    }
  }
  // The frame, inside out.
  EXPECT_EQ(Pixel(s, 5, 100), 39);
  EXPECT_EQ(Pixel(s, 4, 100), 46);
  EXPECT_EQ(Pixel(s, 3, 100), 47);
  EXPECT_EQ(Pixel(s, 2, 100), 48);
  EXPECT_EQ(Pixel(s, 199, 100), 39);
  EXPECT_EQ(Pixel(s, 100, 193), 48);
  // Grid cursor around (1, 1) and the selection around kind 1.
  EXPECT_EQ(Pixel(s, 6, 6), 47);
  EXPECT_EQ(Pixel(s, 22, 14), 47);
  EXPECT_EQ(Pixel(s, 248, 8), 48);
  EXPECT_EQ(Pixel(s, 267, 19), 48);
  // Palette numbers drawn in colour 46 beside their images.
  int numberPixels = 0;
  for (int y = 10; y < 18; ++y) {
    for (int x = 280; x < 290; ++x) numberPixels += Pixel(s, x, y) == 46;
  }
  EXPECT_GT(numberPixels, 0);
}

TEST_F(EditorScreen, RemovingABrickBlackensSeventeenByNine) {
  folder.Write("level.dat",
               level_file::Encode(FieldWith({{1, 1, 2}, {2, 1, 4}, {1, 2, 5}, {2, 2, 6}})));
  // Remove (1,1), then take the cursor away so its frame hides nothing.
  const kit::HeadlessResult r = folder.RunEditor(StartLoaded() + Tap(kSpace) +
                                                 HoldToEdge(kDown) + "shot s.png\n" +
                                                 SaveAndEnd());
  const kit::Shot& s = ShotOf(r, "s.png");
  for (int y = 6; y <= 14; ++y) {
    for (int x = 6; x <= 22; ++x) ASSERT_EQ(Pixel(s, x, y), 0) << x << "," << y;
  }
  // Only the neighbours' first column and row went: (22,14) was the
  // top-left pixel of (2,2).
  EXPECT_EQ(Pixel(s, 23, 6), 5 * 3 + 1);
  EXPECT_EQ(Pixel(s, 23, 7), 5 * 3 + 2);
  EXPECT_EQ(Pixel(s, 6, 15), 5 * 4 + 1);
  EXPECT_EQ(Pixel(s, 7, 15), 5 * 4 + 2);
  EXPECT_EQ(Pixel(s, 23, 14), 5 * 5 + 1);
  EXPECT_EQ(Pixel(s, 22, 15), 5 * 5 + 1);
}

TEST_F(EditorScreen, PlacedBrickShowsTheSelectedKind) {
  const kit::HeadlessResult r =
      folder.RunEditor(StartEmpty() + Tap(kEnter) + Step(kDown) + Step(kDown) + Tap(kEnter) +
                       Step(kRight) + Tap(kSpace) + Step(kDown) + "shot s.png\n" + SaveAndEnd());
  const kit::Shot& s = ShotOf(r, "s.png");
  ExpectBrick(s, CellX(2), CellY(1), 3);
  EXPECT_EQ(Pixel(s, 248, 20 * 3 - 12), 48);  // selection frame moved to kind 3
  EXPECT_NE(Pixel(s, 248, 20 * 1 - 12), 48);
}

}  // namespace
}  // namespace editor_test
