// The line a host shows across the picture while the programs' clock is
// held for the player's return (program_clock.h). The host draws it over
// what it shows; the programs' screen stays as it is.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/screen_scaler.h"
#include "platform/types.h"

namespace kit {

// The notice at the screen's resolution: a band across it, its pixels 0 for
// the band and 1 for the letters.
constexpr int kNoticeWidth = kScreenWidth;
constexpr int kNoticeHeight = 20;
using NoticePixels = std::array<uint8_t, kNoticeWidth * kNoticeHeight>;
void RenderHeldNotice(NoticePixels& pixels);

// Where the band goes over a picture drawn in rect: across its middle.
ScreenRect HeldNoticeRect(const ScreenRect& picture);

}  // namespace kit
