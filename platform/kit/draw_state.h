// The kit's drawing state: layers, palette, clip box, modes, blend maps and
// the current font.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/formats/font_reader.h"
#include "platform/types.h"

namespace kit {

constexpr int kPutTransparent = 0;
constexpr int kPutSolid = 1;

constexpr int kTextBackground = 1;
constexpr int kTextBold = 2;
constexpr int kTextItalic = 4;
constexpr int kTextUnderline = 8;
constexpr int kTextCurrentStyle = 255;
constexpr int kCentreText = -32768;

struct ClipBox {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
};

struct BlendMap {
  bool exists = false;
  int first = 0, last = -1;
  // (foreground - first) * 256 + background -> result
  std::vector<uint8_t> entries;
};

constexpr int kBlendMaps = 8;

struct DrawState {
  std::vector<Layer> layers;  // [0] is the screen
  Palette palette{};
  ClipBox clip;
  int putMode = kPutTransparent;
  bool pixelCollisions = false;
  std::array<BlendMap, kBlendMaps + 1> blendMaps;  // numbered 1..kBlendMaps
  FontData font{};
  int textStyle = 0;
  int textBackground = 0;
  int textSpacing = 0;

  // Work space of FloodFill, sized once by Reset: a fill pushes at most two
  // points per recoloured pixel plus its seed, so it never grows in a frame.
  std::vector<uint32_t> fillStack;
  // Where writes to a layer number that does not exist end up, so a wrong
  // number never touches memory outside the layers.
  Layer discard{};

  // The state after kit start-up: layers 0..layers all 0, black palette,
  // full clip box, transparent puts, bounding-box collisions, no blend maps,
  // the built-in font and text style 0.
  void Reset(int layers);

  // The pixels of a layer, or nullptr for a number outside 0..N.
  uint8_t* Pixels(int layer) {
    return layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer].data() : nullptr;
  }
  const uint8_t* Pixels(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer].data() : nullptr;
  }
  // The clip box cut to the layer: the rectangle clipped writes may touch.
  // Empty (x1 > x2 or y1 > y2) when the box lies wholly off the layer.
  ClipBox WriteBox() const {
    ClipBox b = clip;
    if (b.x1 < 0) b.x1 = 0;
    if (b.y1 < 0) b.y1 = 0;
    if (b.x2 > kScreenWidth - 1) b.x2 = kScreenWidth - 1;
    if (b.y2 > kScreenHeight - 1) b.y2 = kScreenHeight - 1;
    return b;
  }
  bool InClip(int x, int y) const {
    return x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2 && x >= 0 &&
           x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }
};

constexpr int kFillStackSize = 2 * kLayerBytes + 1;

}  // namespace kit
