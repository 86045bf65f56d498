// The window host on an X server of the test's own without a window manager
// (Xvfb): what the screen really shows after Alt+Enter, and a fatal message
// that waits for the player.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/files/memory_game_files.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/hosts/sdl/x11_framebuffer.h"
#include "platform/kit/kit.h"
#include "platform/launch/launcher.h"
#include "tests/host/own_x_server.h"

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

// The window host on a server of the test's own, started with options (more
// of Xvfb's arguments).
class OwnServer {
 protected:
  void Start(const std::vector<std::string>& options = {}) {
    server_ = std::make_unique<own_x::Server>(kRootWidth, kRootHeight, options);
    if (server_->Display().empty()) GTEST_SKIP() << "no Xvfb to run the window on";
    setenv("DISPLAY", server_->Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
  }
  void Stop() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  std::unique_ptr<own_x::Server> server_;
  Display* display_ = nullptr;
};

class BareX : public ::testing::Test, public OwnServer {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }
};

// Space, sent to the window from a connection of the test's own; there once
// this returns.
void SendSpace() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  XEvent e{};
  e.xkey.type = KeyPress;
  e.xkey.display = display;
  e.xkey.window = own_x::WindowNamed(display, "Voltrane");
  e.xkey.root = DefaultRootWindow(display);
  e.xkey.keycode = XKeysymToKeycode(display, XK_space);
  e.xkey.same_screen = True;
  XSendEvent(display, e.xkey.window, True, KeyPressMask, &e);
  XSync(display, False);
  XCloseDisplay(display);
}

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
  kit::MemoryGameFiles files;
  EXPECT_EQ(kit::RunPrograms(host, files, "toggle", programs), 15);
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
  if (answer.type == SDL_WINDOWEVENT) e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  return 0;
}

TEST_F(BareX, AFatalMessageStaysUntilAKeyAClickOrClosing) {
  const kit::ProgramEntry programs[] = {{"fails", FailsAfterAKey}};
  // The close button, and Ctrl+C in the terminal.
  for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_MOUSEBUTTONDOWN},
                            Uint32{SDL_WINDOWEVENT}, Uint32{SDL_QUIT}}) {
    kit::SdlSettings settings;
    settings.scale = 2;
    kit::SdlHost host(settings);
    ASSERT_EQ(host.StartError(), "");
    Answer answer;
    answer.type = type;
    const SDL_TimerID timer = SDL_AddTimer(100, LookAndAnswer, &answer);
    testing::internal::CaptureStderr();
    kit::MemoryGameFiles files;
    const int status = kit::RunPrograms(host, files, "fails", programs);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Something failed\n");
    SDL_RemoveTimer(timer);
    EXPECT_EQ(status, 1) << type;
    EXPECT_TRUE(answer.seen) << type;
  }
}

void Push(const SDL_Event& e) {
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
}

void Click() {
  SDL_Event e{};
  e.button.button = SDL_BUTTON_LEFT;
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  Push(e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  Push(e);
}

bool Held() { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

// What the pointer does as a program goes: one bit for each step as it should be.
int pointerSeen = 0;

void FollowThePointer(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  int& seen = pointerSeen;
  kit.WaitRetrace(3);
  seen |= !Held() ? 1 : 0;  // free as the program starts
  Click();
  kit.WaitRetrace(3);
  seen |= Held() ? 2 : 0;  // a click in the window takes it
  for (int i = 0; i < 35; ++i) kit.IdleWait();  // half a second paused
  seen |= !Held() ? 4 : 0;
  Click();  // resumes, and takes it back
  for (int i = 0; i < 5; ++i) kit.IdleWait();
  kit.WaitRetrace(3);
  seen |= Held() ? 8 : 0;
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(away);
  kit.WaitRetrace(3);
  seen |= !Held() ? 16 : 0;
  Click();
  kit.WaitRetrace(3);
  seen |= Held() ? 32 : 0;
  kit.KitStop();
  kit.StartProgram("ROUTINES\\next.exe");
}

void NextProgram(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  kit.WaitRetrace(1);
  kit.KitStop();
  kit.EndProgram(pointerSeen | (!Held() ? 64 : 0));  // the next program starts with it free
}

TEST_F(BareX, ThePointerIsTakenByAClickAndLetGoForAPauseTheFocusOrTheNextProgram) {
  const kit::ProgramEntry programs[] = {{"follow", FollowThePointer}, {"next", NextProgram}};
  kit::SdlSettings settings;
  settings.scale = 2;
  // The focus goes with nobody there to come back: the clock must run on.
  settings.player.pauseWhenAway = false;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  kit::MemoryGameFiles files;
  files.Put("ROUTINES\\next", {});
  EXPECT_EQ(kit::RunPrograms(host, files, "follow", programs), 127);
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

  std::thread key([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SendSpace();
  });
  const double start = host.Now();
  const double woken = host.SleepUntil(kit::WaitRequest{start + 10.0, true}, input);
  key.join();
  // A sleep deaf to the connection would last a whole second: the longest
  // it sleeps in one piece.
  EXPECT_LT(woken - start, 0.9);
  EXPECT_TRUE(input.keyTable[kit::kScSpace]);
}

// The window's picture, drawn into shared memory where the server offers
// it and through SDL's surface where it does not.
class BareXPicture : public ::testing::TestWithParam<bool>, public OwnServer {
 protected:
  void SetUp() override {
    Start(GetParam() ? std::vector<std::string>{} : std::vector<std::string>{"-extension", "MIT-SHM"});
  }
  void TearDown() override { Stop(); }
};

// Where the program below drew its bar last: in tens of source rows.
int barAt = 0;

// The 640x480 window shows the 320x200 picture at 2 by 2.4: a bar of source
// rows 20k to 20k + 9 is window rows 48k to 48k + 23, from y 272 on the
// screen. Black across, white below it and where it was before.
bool BarShown() {
  const int top = 272 + 48 * barAt;
  return AllBlack({{320, top + 12}, {959, top + 12}}) && AllWhite({{640, top + 36}}) &&
         (barAt == 0 || AllWhite({{640, top - 12}}));
}

void MoveABar(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  kit.EnterGraphicsMode();
  kit.SetPaletteEntry(1, 63, 63, 63);
  kit.InstallFrameTimer(140);
  int seen = 0;
  for (barAt = 0; barAt < 8; ++barAt) {
    kit.FillBox(0, 0, 0, 319, 199, 1);
    kit.FillBox(0, 0, 20 * barAt, 319, 20 * barAt + 9, 0);
    for (int tick = 0; tick < 420 && !BarShown(); ++tick) kit.WaitFrameTick();
    if (BarShown()) seen |= 1 << barAt;
  }
  kit.KitStop();
  kit.EndProgram(seen);
}

// Only the rows that changed are put each time: the bar's old place and its
// new one, each frame.
TEST_P(BareXPicture, EachFrameShowsWhatChanged) {
  watched = display_;
  const kit::ProgramEntry programs[] = {{"bar", MoveABar}};
  kit::SdlSettings settings;
  settings.scale = 2;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  EXPECT_EQ(host.SharesPicture(), GetParam());
  kit::MemoryGameFiles files;
  EXPECT_EQ(kit::RunPrograms(host, files, "bar", programs), 255);
}

INSTANTIATE_TEST_SUITE_P(Server, BareXPicture, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "SharedMemory" : "NoSharedMemory";
                         });

// A put the server had not finished when the next drawing came is waited
// for once. Its completion, read with the wait's reply, is not taken for the
// next put's: presents spaced as the game's then do not wait.
TEST_F(BareX, APutWaitedForLeavesNoWaitBehind) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("Voltrane", 0, 0, 640, 480, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    kit::X11Framebuffer framebuffer;
    ASSERT_TRUE(framebuffer.Attach(window));
    const SDL_Rect all{0, 0, 640, 480};
    const auto draw = [&framebuffer, &all](uint8_t grey) {
      bool fresh = false;
      uint32_t* pixels = framebuffer.Pixels(640, 480, fresh);
      ASSERT_NE(pixels, nullptr);
      std::fill_n(pixels, framebuffer.Pitch() * 480, framebuffer.MapRgb(grey, grey, grey));
      framebuffer.Put(&all, 1);
    };
    // Back to back: the server cannot keep up with every one.
    for (int i = 0; i < 40; ++i) draw(static_cast<uint8_t>(i));
    EXPECT_GT(framebuffer.ServerWaits(), 0);
    const int waited = framebuffer.ServerWaits();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      draw(static_cast<uint8_t>(100 + i));
    }
    // Left one behind, every one of them would wait; a busy machine may
    // hold the server back now and then.
    EXPECT_LT(framebuffer.ServerWaits() - waited, 10);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A frame's wait sleeps on the clock alone: a key that came meanwhile does
// not end it, and is in the input when it returns.
TEST_F(BareX, AFrameWaitEndsAtItsDeadlineWithWhatCameMeanwhile) {
  kit::SdlSettings settings;
  settings.scale = 2;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  kit::InputState input;
  // A few frames first, so that the key below falls between SDL's errands.
  for (int frame = 0; frame < 10; ++frame) host.SleepUntil(kit::WaitRequest{host.Now() + 0.007}, input);
  SendSpace();
  const double deadline = host.Now() + 0.02;
  EXPECT_GE(host.SleepUntil(kit::WaitRequest{deadline}, input), deadline);
  EXPECT_TRUE(input.keyTable[kit::kScSpace]);
}

}  // namespace
