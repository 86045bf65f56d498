// What a screen shows now, kept so that a new picture is drawn only where it
// differs: the rows of the graphics screen that changed, or all of it when
// the palette or the mode changed.
#pragma once

#include <array>

#include "platform/types.h"

namespace kit {

struct PictureChange {
  bool any = false;
  bool whole = false;  // a new palette or mode: every row, and the border
  std::array<bool, kScreenHeight> rows{};  // graphics rows that differ (all when whole)
};

class ShownPicture {
 public:
  enum class Kind { kNothing, kGraphics, kText };

  // Makes the new picture the shown one and says what changed with it: the
  // screen with its palette, or with screen null the text screen.
  PictureChange Take(const Layer* screen, const Palette* palette, const TextScreen* text);
  // Whether Take would find a change, leaving the shown picture as it is.
  bool Differs(const Layer* screen, const Palette* palette, const TextScreen* text) const;
  // The next Take counts as wholly new (the window lost its contents).
  void Forget() { kind_ = Kind::kNothing; }

  Kind kind() const { return kind_; }
  const Layer& screen() const { return screen_; }
  const Palette& palette() const { return palette_; }
  const TextScreen& text() const { return text_; }

 private:
  Kind kind_ = Kind::kNothing;
  Layer screen_{};
  Palette palette_{};
  TextScreen text_{};
};

}  // namespace kit
