// What the kit offered to show and what the display shows, for a host that
// draws on a schedule of its own (the window on the refresh grid, the page
// at an animation frame): the kit's references, kept until the next offer,
// and on a look the change with the picture ready to scale, as palette
// indices (of the screen, or of the text screen's pixels) and their colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/brick_colours.h"
#include "platform/host/screen_scaler.h"
#include "platform/host/shown_picture.h"
#include "platform/types.h"

namespace kit {

// The text screen's colours: black (0) and the VGA's light grey (1).
constexpr uint8_t kTextGreyLevel = 0xAA;

struct PictureFrame {
  PictureChange change;
  bool newKind = false;  // graphics after text or the other way round: redraw the border
  const uint8_t* pixels = nullptr;  // indices into the colours, width by height
  int width = 0, height = 0;
};

class PictureOffer {
 public:
  PictureOffer();

  // The references stay valid until the next offer or Withdraw.
  void OfferScreen(const Layer& screen, const Palette& palette);
  void OfferText(const TextScreen& text);
  void Withdraw();  // a new program: nothing to show until it presents

  // Whether the offered picture differs from the shown one.
  bool Differs() const { return shown_.Differs(screen_, palette_, text_); }
  // The next look draws everything (the display lost its contents).
  void Forget() { shown_.Forget(); }

  // Makes the offered picture the shown one; pixels are set when it changed.
  PictureFrame Take();

  // The brick ramps in colour-blind-safe colours (brick_colours.h) from the
  // next wholly new picture on.
  void SetSafeBrickColours(bool on) { safeBricks_ = on; }

  // The shown picture's colours through rgb(r, g, b), 8 bits each.
  template <typename MapRgb>
  void Colours(std::array<uint32_t, 256>& colours, MapRgb rgb) const {
    if (shown_.kind() == ShownPicture::Kind::kText) {
      colours[0] = rgb(0, 0, 0);
      colours[1] = rgb(kTextGreyLevel, kTextGreyLevel, kTextGreyLevel);
      return;
    }
    std::array<Rgb, 256> shown;
    ShownColours(shown_.palette(), safeBricks_, shown);
    for (int i = 0; i < 256; ++i) colours[i] = rgb(shown[i][0], shown[i][1], shown[i][2]);
  }

 private:
  const Layer* screen_ = nullptr;
  const Palette* palette_ = nullptr;
  const TextScreen* text_ = nullptr;
  ShownPicture shown_;
  bool safeBricks_ = false;
  // Sized with the offer, so that no look allocates it.
  std::vector<uint8_t> textPixels_;
};

}  // namespace kit
