/*
 * Draws level grids with a kit that runs on a NullHost, then saves them as indexed PNGs.
 * StartPainter must run first, since it sets the palette and makes the brick images that DrawField
 * places. Each field is drawn at its game position on a layer, and CopyArea moves it to a Canvas,
 * which can be larger than the layer. Write then saves the canvas with the kit's palette, so pixel
 * values stay palette indexes throughout.
 */
#include "tools/levels/pictures.h"

#include <vector>

#include "common/brick_grid.h"
#include "common/sprites.h"
#include "platform/formats/png_writer.h"
#include "platform/host/null_host.h"
#include "platform/kit/kit.h"
#include "tools/grab_image.h"
#include "tools/levels/level_files.h"

namespace levels {
namespace {

constexpr int kFieldLayer = 1, kWorkLayer = 2;
constexpr int kFieldLeft = 5, kFieldTop = 5;
// The game's field and innermost wall line; the sheet's own ink and paper.
constexpr int kFieldColour = 38, kWallColour = 39, kInk = 250, kEmpty = 251;

// The kit that draws, and the brick images it made.
struct Painter {
  // Declared before kit because members are built in declaration order and kit is built from it.
  kit::NullHost host;
  kit::Kit kit{host};
  std::array<std::vector<uint16_t>, sprites::kBrickKinds> bricks;
};

void StartPainter(Painter& p) {
  if (p.kit.KitStart(2, 0, 0) != 0)
    throw ToolError(kFailed,
                    std::string("the kit did not start: ") + kit::KitErrorText(p.kit.LastError()));
  sprites::SetBrickRamps(p.kit);
  p.kit.SetPaletteEntry(kFieldColour, 0, 7, 0);
  p.kit.SetPaletteEntry(kWallColour, 63, 4, 4);
  p.kit.SetPaletteEntry(kInk, 50, 50, 50);
  p.kit.SetPaletteEntry(kEmpty, 8, 8, 12);
  // The image of brick value k + 1 is stored at k, which is why DrawField looks up v - 1.
  for (int k = 0; k < sprites::kBrickKinds; ++k)
    p.bricks[k] =
        tools::GrabImage(p.kit, kWorkLayer, brick_grid::kCellWidth, brick_grid::kCellHeight,
                         [&] { sprites::DrawBrick(p.kit, kWorkLayer, k + 1); });
}

void DrawField(Painter& p, const level_file::Field& field) {
  // Box corners are inclusive, hence the - 1: 5 + 195 - 1 = 199 and 5 + 186 - 1 = 190. The fill
  // covers the whole area, bricks of an earlier level included, so one layer serves for every
  // level of a sheet. The wall line comes second or the fill would hide it.
  p.kit.FillBox(kFieldLayer, kFieldLeft, kFieldTop, kFieldLeft + kPictureWidth - 1,
                kFieldTop + kPictureHeight - 1, kFieldColour);
  p.kit.DrawBox(kFieldLayer, kFieldLeft, kFieldTop, kFieldLeft + kPictureWidth - 1,
                kFieldTop + kPictureHeight - 1, kWallColour);
  for (int c = 1; c <= level_file::kColumns; ++c)
    for (int r = 1; r <= level_file::kRows; ++r) {
      const int v = field[level_file::CellIndex(c, r)];
      if (v >= 1 && v <= 7)
        p.kit.PutImageFast(kFieldLayer, brick_grid::CellX(c), brick_grid::CellY(r),
                           p.bricks[v - 1]);
    }
}

// A picture bigger than a layer, in the kit's palette.
struct Canvas {
  int width = 0, height = 0;
  // Sized from width and height, which must therefore stay declared above it. The pixels start at
  // 0, so sheet margins show palette entry 0.
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(width) * height);
};

// The layer's area (x, y, w, h) onto the canvas at (toX, toY).
void CopyArea(const Painter& p, int layer, int x, int y, int w, int h, Canvas& canvas, int toX,
              int toY) {
  // Source rows are kScreenWidth apart and target rows canvas.width apart. Nothing is clipped, so
  // the area has to fit inside both.
  const kit::Layer& pixels = p.kit.LayerData(layer);
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column)
      canvas.pixels[static_cast<size_t>(toY + row) * canvas.width + toX + column] =
          pixels[static_cast<size_t>(y + row) * kit::kScreenWidth + x + column];
}

void Write(const Painter& p, const Canvas& canvas, const std::string& output) {
  if (!kit::WritePngIndexed(output, canvas.pixels.data(), canvas.width, canvas.height,
                            p.kit.CurrentPalette()))
    throw ToolError(kFailed, output + ": cannot be written");
}

}  // namespace

void WriteLevelPicture(const level_file::Field& field, const std::string& output) {
  Painter p;
  StartPainter(p);
  DrawField(p, field);
  Canvas canvas{kPictureWidth, kPictureHeight};
  CopyArea(p, kFieldLayer, kFieldLeft, kFieldTop, kPictureWidth, kPictureHeight, canvas, 0, 0);
  Write(p, canvas, output);
}

void WriteSetSheet(const std::array<std::optional<level_file::Field>, kSetSize>& set,
                   const std::string& output) {
  constexpr int kAcross = 5, kMargin = 8, kLabelHeight = 12;
  constexpr int kStepX = kPictureWidth + kMargin, kStepY = kPictureHeight + kLabelHeight + kMargin;
  Painter p;
  StartPainter(p);
  // The steps are 195 + 8 = 203 across and 186 + 12 + 8 = 206 down, so the sheet is 8 + 5 * 203 =
  // 1023 by 8 + 4 * 206 = 832 pixels.
  Canvas canvas{kMargin + kAcross * kStepX, kMargin + (kSetSize / kAcross) * kStepY};
  for (int i = 0; i < kSetSize; ++i) {
    // For vol8, i is 7: column 2 and row 1, so x = 8 + 2 * 203 = 414 and y = 8 + 206 = 214.
    const int x = kMargin + i % kAcross * kStepX, y = kMargin + i / kAcross * kStepY;
    const std::string name = "vol" + std::to_string(i + 1) + (set[i] ? "" : " (none)");
    // Without this, the end of a longer label such as "vol9 (none)" would remain beside a shorter
    // one.
    p.kit.ClearLayer(kWorkLayer);
    p.kit.DrawText(kWorkLayer, name, 0, 0, kInk, 0);
    CopyArea(p, kWorkLayer, 0, 0, kPictureWidth, kLabelHeight, canvas, x, y);
    if (set[i]) {
      DrawField(p, *set[i]);
    } else {
      p.kit.FillBox(kFieldLayer, kFieldLeft, kFieldTop, kFieldLeft + kPictureWidth - 1,
                    kFieldTop + kPictureHeight - 1, kEmpty);
    }
    CopyArea(p, kFieldLayer, kFieldLeft, kFieldTop, kPictureWidth, kPictureHeight, canvas, x,
             y + kLabelHeight);
  }
  Write(p, canvas, output);
}

}  // namespace levels
