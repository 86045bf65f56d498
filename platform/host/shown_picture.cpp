/*
 * Keeps a copy of the last picture taken and compares offers with it. Differs only asks; Take also
 * copies what changed and reports it, by rows when only a screen's pixels differ.
 */
#include "platform/host/shown_picture.h"

#include <cstring>

namespace kit {

bool ShownPicture::Differs(const Layer* screen, const Palette* palette,
                           const TextScreen* text) const {
  if (screen && palette)
    return kind_ != Kind::kGraphics || palette_ != *palette || screen_ != *screen;
  return text && (kind_ != Kind::kText || text_ != *text);
}

PictureChange ShownPicture::Take(const Layer* screen, const Palette* palette,
                                 const TextScreen* text) {
  PictureChange change;
  const Kind kind = screen && palette ? Kind::kGraphics : text ? Kind::kText : Kind::kNothing;
  // The copy and kind_ stay, so the last picture still counts as shown.
  if (kind == Kind::kNothing) return change;
  if (kind == Kind::kText) {
    change.any = change.whole = kind_ != Kind::kText || text_ != *text;
    if (change.any) text_ = *text;
  } else if (kind_ != Kind::kGraphics || palette_ != *palette) {
    // A new palette can recolour pixels whose indices are unchanged, so every row is marked.
    change.any = change.whole = true;
    change.rows.fill(true);
    screen_ = *screen;
    palette_ = *palette;
  } else {
    for (int y = 0; y < kScreenHeight; ++y) {
      uint8_t* shown = screen_.data() + y * kScreenWidth;
      const uint8_t* now = screen->data() + y * kScreenWidth;
      if (std::memcmp(shown, now, kScreenWidth) == 0) continue;
      std::memcpy(shown, now, kScreenWidth);
      change.rows[y] = change.any = true;
    }
  }
  kind_ = kind;
  return change;
}

}  // namespace kit
