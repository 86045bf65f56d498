/*
 * Holds pointers to the picture last offered, a screen with its palette or a text screen, and
 * hands it out as pixels on Take. Each offer clears the other kind's pointers, so the two never
 * compete.
 */
#include "platform/host/picture_offer.h"

namespace kit {

PictureOffer::PictureOffer()
    : textPixels_(static_cast<size_t>(kTextPixelsWide) * kTextPixelsHigh) {}

void PictureOffer::OfferScreen(const Layer& screen, const Palette& palette) {
  screen_ = &screen;
  palette_ = &palette;
  text_ = nullptr;
}

void PictureOffer::OfferText(const TextScreen& text) {
  screen_ = nullptr;
  palette_ = nullptr;
  text_ = &text;
}

void PictureOffer::Withdraw() {
  screen_ = nullptr;
  palette_ = nullptr;
  text_ = nullptr;
}

PictureFrame PictureOffer::Take() {
  PictureFrame frame;
  // Read before shown_.Take, which can change the kind.
  const ShownPicture::Kind before = shown_.kind();
  frame.change = shown_.Take(screen_, palette_, text_);
  if (!frame.change.any) return frame;
  frame.newKind = shown_.kind() != before;
  if (shown_.kind() == ShownPicture::Kind::kGraphics) {
    frame.pixels = shown_.screen().data();
    frame.width = kScreenWidth;
    frame.height = kScreenHeight;
  } else {
    RenderTextScreen(shown_.text(), textPixels_);
    // The frame borrows this buffer; the next changed text picture overwrites it.
    frame.pixels = textPixels_.data();
    frame.width = kTextPixelsWide;
    frame.height = kTextPixelsHigh;
  }
  return frame;
}

}  // namespace kit
