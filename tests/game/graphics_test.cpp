// The palette and the images the game draws for itself at start-up.
#include <gtest/gtest.h>

#include "tests/game/kit_game.h"

namespace game_test {
namespace {

using game::GameState;

// Pixel (x, y) of an image held in a word array at a byte offset.
int ImagePixel(const uint16_t* words, int byteOffset, int x, int y) {
  // An image starts with a 4-byte header, followed by one byte per pixel, row by row. x and y are
  // not checked, so callers must stay inside the image.
  const auto* bytes = reinterpret_cast<const uint8_t*>(words) + byteOffset;
  // The first word holds the width in bits, low byte first: a 32-pixel image stores 256, which
  // needs the second byte, and 256 / 8 gives 32 again.
  const int width = (bytes[0] | bytes[1] << 8) / 8;
  return bytes[4 + y * width + x];
}

// One started game serves the whole suite, because drawing the images once is enough. Tests here
// must only read from it, or their results would depend on the order they run in.
class Graphics : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new KitGame("graphics");
    game_->Start();
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  static KitGame* game_;
};
KitGame* Graphics::game_ = nullptr;

TEST_F(Graphics, PaletteEntries) {
  const struct {
    int index, r, g, b;
  } cases[] = {
      {0, 0, 0, 0},     {1, 23, 0, 0},     {5, 63, 0, 0},   {8, 0, 43, 0},   {20, 63, 63, 0},
      {35, 63, 63, 63}, {36, 0, 13, 50},   {37, 60, 40, 14}, {39, 63, 4, 4}, {43, 40, 0, 0},
      {50, 30, 50, 0},  {62, 0, 20, 0},    {66, 0, 20, 0},  {67, 50, 12, 11}, {68, 21, 8, 0},
      {84, 37, 24, 0},  {100, 53, 40, 0},  {255, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int r, g, b;
    game_->kit->GetPaletteEntry(c.index, r, g, b);
    EXPECT_EQ(r, c.r) << c.index;
    EXPECT_EQ(g, c.g) << c.index;
    EXPECT_EQ(b, c.b) << c.index;
  }
}

TEST_F(Graphics, SavedPaletteHoldsTheShownValues) {
  const auto& saved = game_->g.savedPalette;
  EXPECT_EQ(saved, game_->kit->CurrentPalette());
  // Three values per entry, red first: 68 * 3 is the red of colour 68, and 100 * 3 + 1 the green
  // of colour 100.
  EXPECT_EQ(saved[68 * 3], 21);
  EXPECT_EQ(saved[100 * 3 + 1], 40);
}

TEST_F(Graphics, BrickImagesAreNestedOutlines) {
  static constexpr const char* kMap[8] = {
      "1111111111111111", "1222222222222221", "1233333333333321", "1234444444444321",
      "1234555555554321", "1233333333333321", "1222222222222221", "1111111111111111"};
  const GameState& g = game_->g;
  for (int k = 0; k <= 6; ++k) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The map's digit is the ring, 1 outside to 5 in the middle, and each image has five
        // colours of its own. Image 0 uses 1 to 5, image 6 uses 31 to 35.
        ASSERT_EQ(ImagePixel(g.brickSprites.data(), k * game::kBrickStride, x, y),
                  5 * k + (kMap[y][x] - '0'))
            << "image " << k << " at " << x << "," << y;
      }
    }
  }
}

// The blank corners matter beyond looks, since the collision test below depends on them.
TEST_F(Graphics, PaddleAndBallShapes) {
  static constexpr const char* kPaddle[5] = {
      ".#############################..", "###############################.",
      "###############################.", "###############################.",
      ".#############################.."};
  static constexpr const char* kBall[5] = {".###.", "#####", "#####", "#####", ".###."};
  const GameState& g = game_->g;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(ImagePixel(g.paddleSprite.data(), 0, x, y), kPaddle[y][x] == '#' ? 36 : 0)
          << x << "," << y;
    }
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(ImagePixel(g.ballSprite.data(), 0, x, y), kBall[y][x] == '#' ? 37 : 0)
          << x << "," << y;
    }
  }
}

TEST_F(Graphics, EnemyTriangleIsShadedFromItsCorners) {
  const GameState& g = game_->g;
  EXPECT_EQ(ImagePixel(g.enemySprite.data(), 0, 0, 0), 68);
  EXPECT_GE(ImagePixel(g.enemySprite.data(), 0, 14, 0), 95);
  EXPECT_EQ(ImagePixel(g.enemySprite.data(), 0, 0, 15), 0);
  EXPECT_EQ(ImagePixel(g.enemySprite.data(), 0, 15, 15), 0);
}

TEST_F(Graphics, PaddleCornersDoNotCollide) {
  const GameState& g = game_->g;
  const struct {
    int dx, dy;  // ball position relative to the paddle
    int expected;
  } cases[] = {{-4, -4, 0}, {-3, -4, 0}, {-2, -4, -1}, {30, -4, 0}, {27, -4, -1}, {-5, 0, 0}, {-4, 0, -1}};
  // Collision goes by coloured pixels, not by rectangles. At (-3, -4) the ball's bottom row covers
  // paddle columns -2 to 0, and column 0 is blank in the paddle's top row, so nothing touches. One
  // step right reaches column 1 and hits. At (-4, 0) the ball's right edge meets column 0 in the
  // paddle's second row, which is solid.
  for (const auto& c : cases) {
    EXPECT_EQ(game_->kit->ImagesCollide(100 + c.dx, 180 + c.dy, g.ballSprite, 100, 180,
                                        g.paddleSprite),
              c.expected)
        << c.dx << "," << c.dy;
  }
}

TEST_F(Graphics, WallLayerIsSolidOutsideThePlayField) {
  const struct {
    int x, y, expected;
  } cases[] = {{0, 0, 39},  {3, 3, 39},    {5, 100, 39},   {6, 6, 0},    {198, 189, 0},
               {199, 100, 39}, {100, 190, 39}, {250, 100, 39}, {319, 199, 39}};
  // The points sit right at the edges: x 5 and 199 and y 190 are wall, while (6, 6) and (198, 189)
  // are still open field.
  for (const auto& c : cases) {
    EXPECT_EQ(game_->Pixel(game::kWallLayer, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(Graphics, StartValues) {
  const GameState& g = game_->g;
  EXPECT_EQ(g.level, 1);
  EXPECT_EQ(g.lives, 5);
  EXPECT_EQ(g.score, 0);
  // This is the pace GameFolder writes to settings.cfg.
  EXPECT_FLOAT_EQ(g.finalScreenPace, 0.24f);
}

}  // namespace
}  // namespace game_test
