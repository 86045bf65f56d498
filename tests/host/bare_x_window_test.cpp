// The window host on an X server of the test's own without a window manager
// (Xvfb): what the screen really shows after Alt+Enter, and a fatal message
// that waits for the player.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/kit/kit.h"
#include "platform/launch/launcher.h"
#include "platform/hosts/sdl/sdl_host.h"

extern char** environ;

namespace {

constexpr int kRootWidth = 1280, kRootHeight = 1024;

// One pixel of the screen as 0xRRGGBB.
unsigned long RootPixel(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return ~0ul;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

class BareX : public ::testing::Test {
 protected:
  void SetUp() override {
    // Xvfb picks a free display and writes its number to the pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen =
        std::to_string(kRootWidth) + "x" + std::to_string(kRootHeight) + "x24";
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                          screen.c_str(), "-nolisten",  "tcp",      nullptr};
    const int spawned =
        posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (spawned != 0) server_ = 0;
    if (number.empty()) GTEST_SKIP() << "no Xvfb to run the window on";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
  }
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  pid_t server_ = 0;
  Display* display_ = nullptr;
};

// What the programs below look at; set by the test before the run.
Display* watched = nullptr;

bool AllWhite(std::initializer_list<std::pair<int, int>> points) {
  for (const auto& [x, y] : points)
    if (RootPixel(watched, x, y) != 0xFFFFFF) return false;
  return true;
}

bool AllBlack(std::initializer_list<std::pair<int, int>> points) {
  for (const auto& [x, y] : points)
    if (RootPixel(watched, x, y) != 0) return false;
  return true;
}

void PushAltEnter() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&e);
}

// Waits, up to three seconds, for the screen to look as it should.
bool Shows(kit::Kit& kit, bool (*looksRight)()) {
  for (int i = 0; i < 60; ++i) {
    kit.WaitRetrace(3);
    if (looksRight()) return true;
  }
  return false;
}

// A 640x480 window, centred on the 1280x1024 screen, wholly white.
bool Windowed() {
  return AllWhite({{320, 272}, {959, 272}, {320, 751}, {959, 751}}) &&
         AllBlack({{319, 272}, {960, 751}, {320, 752}});
}

// The whole width and the height of 4:3 in the middle: 1280x960 from y 32.
bool Fullscreen() {
  return AllWhite({{0, 32}, {1279, 32}, {0, 991}, {1279, 991}}) &&
         AllBlack({{640, 31}, {640, 992}});
}

void ToggleTwice(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  kit.EnterGraphicsMode();
  kit.SetPaletteEntry(1, 63, 63, 63);
  kit.FillBox(0, 0, 0, 319, 199, 1);
  int seen = Shows(kit, Windowed) ? 1 : 0;
  PushAltEnter();
  seen |= Shows(kit, Fullscreen) ? 2 : 0;
  PushAltEnter();
  seen |= Shows(kit, Windowed) ? 4 : 0;
  PushAltEnter();
  seen |= Shows(kit, Fullscreen) ? 8 : 0;
  kit.KitStop();
  kit.EndProgram(seen);
}

TEST_F(BareX, AltEnterFillsTheScreenAndGivesTheWindowBack) {
  watched = display_;
  const kit::ProgramEntry programs[] = {{"toggle", ToggleTwice}};
  kit::SdlSettings settings;
  settings.scale = 2;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  // One bit for each picture seen: window, fullscreen, window, fullscreen.
  EXPECT_EQ(kit::RunPrograms(host, "toggle", programs), 15);
}

// A key pressed before the message is there; then the message stays.
void FailsAfterAKey(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  SDL_PushEvent(&e);
  kit.FatalMessage("Something failed");
}

// Pushes the answer once the message is seen on the screen (light grey in
// the first text row), and counts the looks before it.
struct Answer {
  Uint32 type;
  std::atomic<int> looks{0};
  std::atomic<bool> seen{false};
};

Uint32 LookAndAnswer(Uint32 interval, void* param) {
  auto& answer = *static_cast<Answer*>(param);
  ++answer.looks;
  if (!answer.seen) {
    Display* display = XOpenDisplay(nullptr);
    for (int x = 320; x < 400 && display != nullptr && !answer.seen; ++x)
      for (int y = 272; y < 290 && !answer.seen; ++y)
        answer.seen = RootPixel(display, x, y) == 0xAAAAAA;
    if (display != nullptr) XCloseDisplay(display);
    if (!answer.seen && answer.looks < 40) return interval;
  }
  SDL_Event e{};
  e.type = answer.type;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_X;
  e.button.button = SDL_BUTTON_LEFT;
  if (answer.type == SDL_MOUSEBUTTONDOWN) e.button.state = SDL_PRESSED;
  SDL_PushEvent(&e);
  return 0;
}

TEST_F(BareX, AFatalMessageStaysUntilAKeyAClickOrClosing) {
  const kit::ProgramEntry programs[] = {{"fails", FailsAfterAKey}};
  for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_QUIT}}) {
    kit::SdlSettings settings;
    settings.scale = 2;
    kit::SdlHost host(settings);
    ASSERT_EQ(host.StartError(), "");
    Answer answer;
    answer.type = type;
    const SDL_TimerID timer = SDL_AddTimer(100, LookAndAnswer, &answer);
    testing::internal::CaptureStderr();
    const int status = kit::RunPrograms(host, "fails", programs);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Something failed\n");
    SDL_RemoveTimer(timer);
    EXPECT_EQ(status, 1) << type;
    EXPECT_TRUE(answer.seen) << type;
  }
}

// The top-level window of that name on the test's display.
Window WindowNamed(Display* display, const char* wanted) {
  Window root = 0, parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      if (std::string(name) == wanted) found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The window's waits sleep on the display connection: a key that comes in
// ends a wait for input long before its deadline, and a wait for a deadline
// alone never ends before it.
TEST_F(BareX, AWaitForInputWakesAtTheFirstKeyAndNoWaitEndsEarly) {
  kit::SdlSettings settings;
  settings.scale = 2;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  kit::InputState input;
  const double before = host.Now();
  host.SleepUntil(kit::WaitRequest{before + 0.05}, input);
  EXPECT_GE(host.Now(), before + 0.05);

  // Space, sent to the window from a connection of the test's own.
  std::thread key([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    XEvent e{};
    e.xkey.type = KeyPress;
    e.xkey.display = display;
    e.xkey.window = WindowNamed(display, "Voltrane");
    e.xkey.root = DefaultRootWindow(display);
    e.xkey.keycode = XKeysymToKeycode(display, XK_space);
    e.xkey.same_screen = True;
    XSendEvent(display, e.xkey.window, True, KeyPressMask, &e);
    XCloseDisplay(display);
  });
  const double start = host.Now();
  const double woken = host.SleepUntil(kit::WaitRequest{start + 10.0, true}, input);
  key.join();
  // A sleep deaf to the connection would last a whole second: the longest
  // it sleeps in one piece.
  EXPECT_LT(woken - start, 0.9);
  EXPECT_TRUE(input.keyTable[kit::kScSpace]);
}

}  // namespace
