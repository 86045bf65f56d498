// The window host's first window on X servers of several sizes, with and
// without a window manager: the largest whole scale of 320x240 that fits
// the usable area, centred there with its frame; a scale the player set wins.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/hosts/sdl/sdl_host.h"
#include "tests/host/own_x_server.h"

namespace {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}

// The inside of the window as it shows on the screen, once it stopped moving,
// and its frame (the window manager's _NET_FRAME_EXTENTS: left, right, top,
// bottom; all 0 without one).
Rect ShownWindow(const std::string& display, long frame[4]) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return {};
  Rect last{-1, -1, -1, -1}, now;
  for (int i = 0; i < 40; ++i) {
    XSync(x, False);
    const Window window = own_x::WindowNamed(x, "Voltrane");
    XWindowAttributes attributes{};
    Window child = 0;
    if (window != 0 && XGetWindowAttributes(x, window, &attributes) != 0 &&
        XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &now.x, &now.y, &child)) {
      now.w = attributes.width;
      now.h = attributes.height;
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, left = 0;
      unsigned char* data = nullptr;
      for (int k = 0; k < 4; ++k) frame[k] = 0;
      if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                             XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
          count == 4)
        for (int k = 0; k < 4; ++k) frame[k] = reinterpret_cast<long*>(data)[k];
      if (data != nullptr) XFree(data);
      if (now == last) break;
      last = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(x);
  return now;
}

struct Case {
  int screenW, screenH;
  bool windowManager;
  const char* usable;  // SDL's stand-in for a desktop's panels: "x,y,w,h"
  int scale;           // the player's VOLTRANE_SCALE, 0 for none
  Rect expected;       // of the inside; with a window manager only its size counts
};

std::string Name(const Case& c) {
  return std::to_string(c.screenW) + "x" + std::to_string(c.screenH) +
         (c.windowManager ? "_framed" : "") + (c.usable ? "_panel" : "") +
         (c.scale ? "_scale" + std::to_string(c.scale) : "");
}

void PrintTo(const Case& c, std::ostream* out) { *out << Name(c); }

class FirstWindow : public ::testing::TestWithParam<Case> {};

TEST_P(FirstWindow, TheLargestWholeScaleThatFitsCentredInTheUsableArea) {
  const Case& c = GetParam();
  own_x::Server server(c.screenW, c.screenH);
  if (server.Display().empty()) GTEST_SKIP() << "no Xvfb to run the window on";
  if (c.windowManager && !server.StartWindowManager())
    GTEST_SKIP() << "no window manager (openbox) to frame the window";
  setenv("DISPLAY", server.Display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (c.usable) {
    setenv("SDL_DISPLAY_USABLE_BOUNDS", c.usable, 1);
  } else {
    unsetenv("SDL_DISPLAY_USABLE_BOUNDS");
  }
  kit::SdlSettings settings;
  settings.scale = c.scale;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  long frame[4] = {0, 0, 0, 0};
  const Rect shown = ShownWindow(server.Display(), frame);
  EXPECT_EQ(shown.w, c.expected.w);
  EXPECT_EQ(shown.h, c.expected.h);
  if (!c.windowManager) {
    EXPECT_EQ(shown, c.expected);
    return;
  }
  // The frame on the screen, as much room left and right, above and below.
  const long left = shown.x - frame[0], right = c.screenW - (shown.x + shown.w + frame[1]);
  const long top = shown.y - frame[2], bottom = c.screenH - (shown.y + shown.h + frame[3]);
  EXPECT_GT(frame[2], 0) << "no frame seen";
  EXPECT_GE(std::min({left, right, top, bottom}), 0) << shown;
  EXPECT_LE(std::abs(left - right), 1) << shown;
  EXPECT_LE(std::abs(top - bottom), 1) << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FirstWindow,
    ::testing::Values(
        Case{1024, 600, false, nullptr, 0, {192, 60, 640, 480}},
        Case{1920, 1080, false, nullptr, 0, {320, 60, 1280, 960}},
        Case{3840, 2160, false, nullptr, 0, {480, 0, 2880, 2160}},
        Case{1920, 1080, false, "0,40,1920,1040", 0, {320, 80, 1280, 960}},  // a panel on top
        Case{1024, 600, false, nullptr, 3, {32, 0, 960, 720}},  // set, too big: the top left
        // Framed, 2880x2160 would not fit the screen's height any more.
        Case{3840, 2160, true, nullptr, 0, {0, 0, 2560, 1920}},
        Case{1024, 600, true, nullptr, 0, {0, 0, 640, 480}}),
    [](const ::testing::TestParamInfo<Case>& info) { return Name(info.param); });

}  // namespace
