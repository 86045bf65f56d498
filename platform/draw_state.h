// The kit's drawing state: layers, palette, clip box, modes, blend maps and
// the current font.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace kit {

constexpr int kPutTransparent = 0;
constexpr int kPutSolid = 1;

constexpr int kFontBytes = 2305;
// A font as it lies in its file: 256 glyphs of 8 rows, 256 widths, a height.
using FontData = std::array<uint8_t, kFontBytes>;

constexpr int kTextBackground = 1;
constexpr int kTextBold = 2;
constexpr int kTextItalic = 4;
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

  // The state after kit start-up: layers 0..layers all 0, black palette,
  // full clip box, transparent puts, bounding-box collisions, no blend maps,
  // the built-in font and text style 0.
  void Reset(int layers);
};

// The built-in 8x8 font (every width 8, height 8).
const FontData& BuiltinFont();

}  // namespace kit
