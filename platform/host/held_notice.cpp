/*
 * Draws one fixed line of text, from the built-in 8x8 font, into a small pixel band, and works out
 * where that band lies over the scaled picture. The two halves are independent: the band is in
 * screen pixels, the rectangle in the picture's own units.
 */
#include "platform/host/held_notice.h"

#include <string_view>

#include "platform/formats/font_reader.h"

namespace kit {

namespace {

constexpr std::string_view kNotice = "Click or press a key to continue";
constexpr int kGlyph = 8;

}  // namespace

void RenderHeldNotice(NoticePixels& pixels) {
  pixels.fill(0);
  const FontData& font = BuiltinFont();
  // The text's 32 characters take 256 pixels, which leaves 32 on each side of a 320-pixel band.
  const int left = (kNoticeWidth - static_cast<int>(kNotice.size()) * kGlyph) / 2;
  const int top = (kNoticeHeight - kGlyph) / 2;
  for (size_t i = 0; i < kNotice.size(); ++i) {
    const auto glyph = static_cast<unsigned char>(kNotice[i]);
    for (int gy = 0; gy < kGlyph; ++gy) {
      const uint8_t bits = font[glyph * kGlyph + gy];
      for (int gx = 0; gx < kGlyph; ++gx)
        if (bits & (0x80 >> gx))
          pixels[(top + gy) * kNoticeWidth + left + static_cast<int>(i) * kGlyph + gx] = 1;
    }
  }
}

ScreenRect HeldNoticeRect(const ScreenRect& picture) {
  // Both edges are scaled from the picture's top and the height is their difference, so rounding
  // cannot pull them apart: a picture 400 high gets 180 to 220.
  const int top = picture.y + picture.h * (kScreenHeight - kNoticeHeight) / 2 / kScreenHeight;
  const int bottom = picture.y + picture.h * (kScreenHeight + kNoticeHeight) / 2 / kScreenHeight;
  return {picture.x, top, picture.w, bottom - top};
}

}  // namespace kit
