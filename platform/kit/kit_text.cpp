// Fonts and bitmap text.
#include <algorithm>

#include "platform/formats/font_reader.h"
#include "platform/kit/kit.h"

namespace kit {

// The loader takes what the file holds: a short file replaces only the bytes
// it has (the rest of the current font stays) and still counts as loaded.
int Kit::LoadFont(std::string_view path) {
  std::vector<uint8_t> bytes;
  const int result = ReadFile(path, bytes);
  if (result == kErrOpenFile) {
    SetLastError(kErrOpenFile, path);
    return 1;
  }
  if (result != 0) {
    SetLastError(kErrReadFile, path);
    return 2;
  }
  ParseFont(bytes, draw_.font);
  return 0;
}

void Kit::UseBuiltinFont() {
  draw_.font = BuiltinFont();
  draw_.textStyle = 0;
}

void Kit::DrawText(int layer, std::string_view text, int x, int y, int colour, int style) {
  uint8_t* p = draw_.Pixels(layer);
  if (!p) return;
  const size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  if (style == kTextCurrentStyle) style = draw_.textStyle;
  const FontData& font = draw_.font;
  // Rows past the eighth would read the next glyph's bytes: draw at most 8.
  const int h = std::min<int>(font[kFontHeightAt], 8);
  const int bold = (style & kTextBold) ? 1 : 0;
  const bool italic = (style & kTextItalic) != 0;
  const int spacing = draw_.textSpacing;
  const auto ink = static_cast<uint8_t>(colour);

  int width = 0;
  for (const char ch : text) width += font[kFontWidthsAt + static_cast<uint8_t>(ch)] + bold;
  if (text.size() > 1) width += spacing * static_cast<int>(text.size() - 1);
  if (x == kCentreText) x = draw_.clip.x1 + (draw_.clip.x2 - draw_.clip.x1 + 1 - width) / 2;
  if (italic) width += h / 4;

  auto plot = [&](int px, int py, uint8_t c) {
    if (draw_.InClip(px, py)) p[py * kScreenWidth + px] = c;
  };
  if (style & kTextBackground) {
    const auto bg = static_cast<uint8_t>(draw_.textBackground);
    for (int r = 0; r < h; ++r)
      for (int k = 0; k < width; ++k) plot(x + k, y + r, bg);
  }
  if (style & kTextUnderline)
    for (int k = 0; k < width; ++k) plot(x + k, y + h, ink);

  if (italic) x += h / 4;
  for (const char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    const uint8_t* glyph = font.data() + code * 8;
    int rowX = x;
    for (int r = 0; r < h; ++r) {
      const int py = y + r;
      if (py > draw_.clip.y2) break;
      if (py >= draw_.clip.y1) {
        for (int k = 0; k < 8; ++k) {
          if (!(glyph[r] & (0x80 >> k))) continue;
          plot(rowX + k, py, ink);
          if (bold) plot(rowX + k + 1, py, ink);
        }
      }
      if (italic && (h - 1 - r) % 4 == 3) --rowX;
    }
    // The italic lean of the whole glyph counts even where the clip box cut
    // its lower rows, so the next character does not drift.
    if (italic)
      for (int r = 0; r < h; ++r)
        if ((h - 1 - r) % 4 == 3) --x;
    x += font[kFontWidthsAt + code] + spacing + bold + (italic ? 2 : 0);
  }
}

}  // namespace kit
