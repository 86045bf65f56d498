// The window's presents: the kit's picture scaled into the window surface as
// soon as it changed (see PresentPace), only the rows that changed; while
// the clock is held, with the notice across it.
#include <algorithm>

#include "platform/hosts/sdl/sdl_host_state.h"

namespace kit {

void SdlHost::State::UpdateRefresh() {
  SDL_DisplayMode displayMode;
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  const bool known = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &displayMode) == 0;
  pace.SetRefreshRate(known ? displayMode.refresh_rate : 0);
}

void SdlHost::State::MaybePresent(double now) {
  if (!pending || !pace.MayPresentAt(now)) return;
  pending = false;
  if (window == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  if (redrawAll) picture.Forget();
  const PictureFrame frame = picture.Take();
  if (!frame.change.any) return;
  // Colours change only with a wholly new picture: a palette, or the mode.
  if (frame.change.whole)
    picture.Colours(colours, [surface](uint8_t r, uint8_t g, uint8_t b) {
      return SDL_MapRGB(surface->format, r, g, b);
    });
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // The picture fits what shows of the window, and the surface it is drawn on.
  const int shownWidth = std::min(surface->w, realWidth);
  const int shownHeight = std::min(surface->h, realHeight);
  const ScreenRect rect = settings.pixelPerfect
                              ? WholeScaleRect(shownWidth, shownHeight, frame.width, frame.height)
                              : LetterboxRect(shownWidth, shownHeight);
  const bool border = redrawAll || frame.newKind;
  if (border) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  uint32_t* pixels = static_cast<uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  const int bandCount = scaler.Draw(frame.pixels, frame.width, frame.height, colours, pixels,
                                    pitch, rect,
                                    frame.change.whole ? nullptr : frame.change.rows.data(), bands);
  // Only a redraw of everything comes while held (the programs are still).
  if (clock.Held()) {
    noticeColours[0] = SDL_MapRGB(surface->format, 0, 0, 0);
    noticeColours[1] = SDL_MapRGB(surface->format, 255, 255, 255);
    noticeScaler.Draw(notice.data(), kNoticeWidth, kNoticeHeight, noticeColours, pixels, pitch,
                      HeldNoticeRect(rect));
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (border) {
    SDL_UpdateWindowSurface(window);
  } else {
    for (int i = 0; i < bandCount; ++i)
      updateRects[i] = SDL_Rect{bands[i].x, bands[i].y, bands[i].w, bands[i].h};
    SDL_UpdateWindowSurfaceRects(window, updateRects.data(), bandCount);
  }
  trace->Present(clock.At(RealNow()));
  redrawAll = false;
  pace.Presented(now);
}

bool SdlHost::State::NeedsRedraw(const SDL_WindowEvent& e) {
  return e.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.event == SDL_WINDOWEVENT_EXPOSED ||
         e.event == SDL_WINDOWEVENT_RESTORED;
}

void SdlHost::State::HoldChanged(double real) {
  const double now = clock.At(real);
  if (clock.Held()) {
    trace->Hold(now);
  } else {
    trace->Resume(now);
  }
  audio.Hold(clock.Held());
  WindowChanged();
}

void SdlHost::State::WindowChanged() {
  redrawAll = pending = true;
  pace.Restart();
  UpdateRefresh();
  RealWindowSize(window, realWidth, realHeight);
}

}  // namespace kit
