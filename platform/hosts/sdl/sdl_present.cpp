// The window's presents: the kit's picture scaled into the window as soon as
// it changed (see PresentPace), only the rows that changed; while the clock
// is held, with the notice across it. On an X server of this machine the
// host's own shared image (X11Framebuffer), else SDL's window surface.
#include <algorithm>

#include "platform/hosts/sdl/sdl_host_state.h"

namespace kit {

void SdlHost::State::UpdateRefresh() {
  SDL_DisplayMode displayMode;
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  const bool known = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &displayMode) == 0;
  pace.SetRefreshRate(known ? displayMode.refresh_rate : 0);
}

bool SdlHost::State::OpenCanvas(Canvas& canvas) {
  if (realWidth <= 0 || realHeight <= 0) return false;  // nothing shows of it
  if (framebuffer.Attached()) {
    bool fresh = false;
    canvas.pixels = framebuffer.Pixels(realWidth, realHeight, fresh);
    if (canvas.pixels != nullptr) {
      canvas.pitch = framebuffer.Pitch();
      canvas.width = realWidth;
      canvas.height = realHeight;
      if (fresh) redrawAll = true;
      return true;
    }
    // No image of this size: SDL's surface from now on, drawn anew.
    framebuffer.Detach();
    redrawAll = true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
  canvas.surface = surface;
  canvas.pixels = static_cast<uint32_t*>(surface->pixels);
  canvas.pitch = surface->pitch / 4;
  // The picture fits what shows of the window, and the surface it is drawn on.
  canvas.width = std::min(surface->w, realWidth);
  canvas.height = std::min(surface->h, realHeight);
  return true;
}

uint32_t SdlHost::State::Canvas::Map(uint8_t r, uint8_t g, uint8_t b) const {
  return surface != nullptr ? SDL_MapRGB(surface->format, r, g, b) : framebuffer->MapRgb(r, g, b);
}

void SdlHost::State::MaybePresent(double now) {
  if (!pending || !pace.MayPresentAt(now)) return;
  pending = false;
  if (window == nullptr) return;
  Canvas canvas{.framebuffer = &framebuffer};
  if (!OpenCanvas(canvas)) return;
  if (redrawAll) picture.Forget();
  const PictureFrame frame = picture.Take();
  if (!frame.change.any) return;
  // Colours change only with a wholly new picture: a palette, or the mode.
  if (frame.change.whole)
    picture.Colours(colours, [&canvas](uint8_t r, uint8_t g, uint8_t b) { return canvas.Map(r, g, b); });
  const ScreenRect rect = settings.pixelPerfect
                              ? WholeScaleRect(canvas.width, canvas.height, frame.width, frame.height)
                              : LetterboxRect(canvas.width, canvas.height);
  const bool border = redrawAll || frame.newKind;
  if (border) {
    const uint32_t black = canvas.Map(0, 0, 0);
    for (int y = 0; y < canvas.height; ++y)
      std::fill_n(canvas.pixels + static_cast<size_t>(y) * canvas.pitch, canvas.width, black);
  }
  const int bandCount = scaler.Draw(frame.pixels, frame.width, frame.height, colours, canvas.pixels,
                                    canvas.pitch, rect,
                                    frame.change.whole ? nullptr : frame.change.rows.data(), bands);
  // Only a redraw of everything comes while held (the programs are still).
  if (clock.Held()) {
    noticeColours[0] = canvas.Map(0, 0, 0);
    noticeColours[1] = canvas.Map(255, 255, 255);
    noticeScaler.Draw(notice.data(), kNoticeWidth, kNoticeHeight, noticeColours, canvas.pixels,
                      canvas.pitch, HeldNoticeRect(rect));
  }
  int rectCount = bandCount;
  if (border) {
    updateRects[0] = SDL_Rect{0, 0, canvas.width, canvas.height};
    rectCount = 1;
  } else {
    for (int i = 0; i < bandCount; ++i)
      updateRects[i] = SDL_Rect{bands[i].x, bands[i].y, bands[i].w, bands[i].h};
  }
  if (canvas.surface != nullptr) {
    SDL_UpdateWindowSurfaceRects(window, updateRects.data(), rectCount);
  } else {
    framebuffer.Put(updateRects.data(), rectCount);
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
