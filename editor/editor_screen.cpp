/*
 * Builds the editor's picture once on layer 1, then keeps it in step with the brick field.
 * BuildEditorScreen cuts the brick images out of the picture layer while it is still empty, then
 * paints the grid, the brick palette and the cells already loaded over it. ToggleCell changes one
 * cell in both the picture and the field. ShowFrame adds the cursor and selection only to a copy
 * on layer 2, so moving them needs no erasing.
 */
#include "editor/editor_screen.h"

#include <cmath>
#include <string>

#include "common/brick_grid.h"
#include "common/sprites.h"

namespace editor {
namespace {

constexpr int kGridBackground = 38;
constexpr int kStarColour = 40;
constexpr int kFrameInner = 39, kFrameSecond = 46, kFrameThird = 47, kFrameOuter = 48;
constexpr int kNumberColour = 46;
constexpr int kCursorColour = 47;
constexpr int kSelectionColour = 48;
constexpr int kPaletteX = 250, kNumberX = 280;

void SetEditorPalette(kit::Kit& kit) {
  kit.SetPaletteEntry(0, 0, 0, 0);
  sprites::SetBrickRamps(kit);
  kit.SetPaletteEntry(38, 0, 7, 0);
  kit.SetPaletteEntry(39, 63, 4, 4);
  kit.SetPaletteEntry(40, 0, 15, 0);
  kit.SetPaletteEntry(41, 0, 20, 0);
  kit.SetPaletteEntry(42, 0, 30, 0);
  kit.SetPaletteEntry(46, 50, 50, 0);
  kit.SetPaletteEntry(47, 30, 30, 30);
  kit.SetPaletteEntry(48, 10, 50, 40);
  kit.SetPaletteEntry(255, 0, 0, 0);
}

// The brick images of the game, drawn by the same code.
void GrabBrickImages(kit::Kit& kit, EditorState& s) {
  for (int k = 1; k <= kBrickKinds; ++k) {
    sprites::DrawBrick(kit, kPictureLayer, k);
    kit.GetImage(kPictureLayer, 0, 0, 15, 7, s.brickSprites, BrickOffset(k));
    // Without this the last brick would stay in the corner: the outermost frame starts at 2,2 and
    // would leave the brick's rows and columns 0 and 1 showing.
    kit.ClearLayer(kPictureLayer);
  }
}

void DrawStars(kit::Kit& kit) {
  kit.RandomizeFromClock();
  for (int n = 0; n < 300; ++n) {
    // Separate statements fix the order of the three draws; as arguments of one call their order
    // would be unspecified.
    const float p = kit.Rnd();
    const float q = kit.Rnd();
    const float t = kit.Rnd();
    // nearbyint rounds halves to even in the default rounding mode.
    const int x = static_cast<int>(std::nearbyint(193.0f * p + 5.0f));
    const int y = static_cast<int>(std::nearbyint(183.0f * q + 5.0f));
    // For t from 0 up to but not including 1 this picks one of the three greens 40..42: t = 0.5
    // gives floor(1.5) = 1, so 41.
    const int colour = kStarColour + static_cast<int>(std::floor(3.0f * t));
    kit.PutPixel(kPictureLayer, x, y, colour);
  }
}

void PutBrick(kit::Kit& kit, const EditorState& s, int x, int y, int kind) {
  kit.PutImage(kPictureLayer, x, y, s.brickSprites, BrickOffset(kind));
}

// The cursor's cell, with the far corner one pixel past it on both sides.
struct CursorBox {
  int x0, y0, x1, y1;
};

CursorBox CursorCell(const EditorState& s) {
  const int x0 = brick_grid::CellX(s.cursorColumn), y0 = brick_grid::CellY(s.cursorRow);
  return {x0, y0, x0 + brick_grid::kCellWidth, y0 + brick_grid::kCellHeight};
}

}  // namespace

void BuildEditorScreen(kit::Kit& kit, EditorState& s) {
  SetEditorPalette(kit);
  GrabBrickImages(kit, s);
  kit.FillBox(kPictureLayer, 5, 5, 197, 190, kGridBackground);
  DrawStars(kit);
  kit.DrawBox(kPictureLayer, 5, 5, 199, 190, kFrameInner);
  kit.DrawBox(kPictureLayer, 4, 4, 200, 191, kFrameSecond);
  kit.DrawBox(kPictureLayer, 3, 3, 201, 192, kFrameThird);
  kit.DrawBox(kPictureLayer, 2, 2, 202, 193, kFrameOuter);
  if (kit.LoadFont("DATA\\voledit.fnt") != 0) kit.FatalKitError();
  for (int k = 1; k <= kBrickKinds; ++k) {
    PutBrick(kit, s, kPaletteX, 20 * k - 10, k);
    kit.DrawText(kPictureLayer, std::to_string(k), kNumberX, 20 * k - 10, kNumberColour,
                 kit::kTextCurrentStyle);
  }
  for (int c = 1; c <= level_file::kColumns; ++c) {
    for (int r = 1; r <= level_file::kRows; ++r) {
      const int v = s.brickField[level_file::CellIndex(c, r)];
      // A value without an image looks like an empty cell but stays in the field, so it is saved
      // again unless the user toggles it.
      if (HasImage(v)) PutBrick(kit, s, brick_grid::CellX(c), brick_grid::CellY(r), v);
    }
  }
}

void ToggleCell(kit::Kit& kit, EditorState& s) {
  const CursorBox box = CursorCell(s);
  int16_t& cell = s.brickField[level_file::CellIndex(s.cursorColumn, s.cursorRow)];
  if (cell == 0) {
    PutBrick(kit, s, box.x0, box.y0, s.selectedKind);
    cell = s.selectedKind;
  } else {
    // Any other value counts as a brick, including ones without an image.
    kit.FillBox(kPictureLayer, box.x0, box.y0, box.x1, box.y1, 0);
    cell = 0;
  }
}

void ShowFrame(kit::Kit& kit, const EditorState& s) {
  kit.CopyLayer(kPictureLayer, kFrameLayer);
  const CursorBox box = CursorCell(s);
  kit.DrawBox(kFrameLayer, box.x0, box.y0, box.x1, box.y1, kCursorColour);
  const int k = s.selectedKind;
  // Two pixels of margin around the 16x8 palette brick: kind 3 is drawn at y 50..57, so its frame
  // runs from 48 to 59, and x 250..265 gets 248..267.
  kit.DrawBox(kFrameLayer, 248, 20 * k - 12, 267, 20 * k - 1, kSelectionColour);
  kit.CopyLayer(kFrameLayer, 0);
}

}  // namespace editor
