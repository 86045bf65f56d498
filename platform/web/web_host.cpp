/*
 * Runs the kit inside a browser page, trading events, pictures and sound with the page through the
 * web_ calls. The program's side calls SleepUntil, which drains the page's event queue into the
 * machine state and then sleeps. Present and PresentText only note what to show and ask for a
 * frame; DrawFrame, called by the page during a sleep, makes the pixels. Held keys and buttons are
 * kept in the host, so they carry over from one program to the next.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/input_events.h"
#include "platform/kit.h"
#include "platform/sdl/screen_scaler.h"
#include "platform/sound/mixer.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_keymap.h"

namespace kit {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kTextGrey = kOpaque | 0xAAAAAA;  // the VGA's light grey (R = G = B)
constexpr double kLongestSleep = 1.0;                 // long waits wake now and then
// The size of the audio buffer, and so the most that one MixAudio call can deliver.
constexpr int kMostAudioFrames = 8192;

struct TakenEvent {
  PageEvent kind = PageEvent::kNone;
  int values[2] = {0, 0};
  char code[32] = {};
};

TakenEvent NextPageEvent() {
  TakenEvent e;
  e.kind = static_cast<PageEvent>(web_next_event(e.values, e.code, sizeof e.code));
  return e;
}

// Canvas pixels are R, G, B, A in memory order.
uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b) {
  // WebAssembly is little-endian, so red in the lowest byte comes first in memory.
  return kOpaque | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | r;
}

}  // namespace

// The pixel buffer is sized for the text picture, the larger of the two; a 320x200 screen fills
// only its front part.
WebHost::WebHost()
    : startMs_(emscripten_get_now()),
      startTimeOfDay_(web_time_of_day()),
      rgba_(static_cast<size_t>(kTextPixelsWide) * kTextPixelsHigh),
      audio_(kMostAudioFrames) {
  SetFolders({"/game", "/player"});
}

// The pointers lead into the previous program's objects, so they are dropped here. Until the next
// Present, DrawFrame finds nothing to draw and the canvas keeps its last picture.
void WebHost::BeginProgram(std::string_view name) {
  program_ = name;
  machine_ = nullptr;
  screen_ = nullptr;
  palette_ = nullptr;
  textMachine_ = nullptr;
  web_program_started(program_.c_str());
}

double WebHost::Now() { return (emscripten_get_now() - startMs_) / 1000.0; }

void WebHost::InitMachine(MachineState& machine) {
  Host::InitMachine(machine);
  machine_ = &machine;
  machine.rng = SeedState(1);
  // A key held while programs change sends no new key-down of its own, so the new machine takes
  // over the state saved by KeepHeldInput.
  machine.keyTable = heldKeys_;
  machine.leftButton = leftHeld_;
  machine.rightButton = rightHeld_;
}

void WebHost::KeepHeldInput(const MachineState& machine) {
  heldKeys_ = machine.keyTable;
  leftHeld_ = machine.leftButton;
  rightHeld_ = machine.rightButton;
}

// Carries out the releases that TakeEvents put off and starts a fresh wait with no presses noted.
// Returns true if anything was let go, which SleepUntil treats as input.
bool WebHost::LetGoOfTaps(MachineState& m) {
  bool input = false;
  for (int sc = 0; sc < static_cast<int>(releaseLater_.size()); ++sc) {
    if (!releaseLater_[sc]) continue;
    ReleaseKey(m, sc);
    input = true;
  }
  releaseLater_.fill(false);
  pressedThisWait_.fill(false);
  if (buttonUpLater_[0]) m.leftButton = false;
  if (buttonUpLater_[1]) m.rightButton = false;
  input = input || buttonUpLater_[0] || buttonUpLater_[1];
  buttonUpLater_.fill(false);
  clickedThisWait_.fill(false);
  return input;
}

// Empties the page's queue into the machine state. Every event counts as input, even a key without
// a known scancode.
bool WebHost::TakeEvents(MachineState& m) {
  bool input = false;
  for (TakenEvent e = NextPageEvent(); e.kind != PageEvent::kNone; e = NextPageEvent()) {
    input = true;
    switch (e.kind) {
      case PageEvent::kKeyDown: {
        const int sc = Set1ScancodeFromCode(e.code);
        if (sc == 0) break;
        // Letters as the keyboard's layout has them; the rest as on the US
        // keyboard the programs knew.
        const int letter = e.values[0];
        int character = -1;
        // Only a to z supply a character: with shift held, 'q' (113) becomes 113 - 97 + 65 = 81,
        // 'Q'. Other keys pass -1.
        if (letter >= 'a' && letter <= 'z') character = ShiftHeld(m) ? letter - 'a' + 'A' : letter;
        PressKey(m, sc, character);
        pressedThisWait_[sc] = true;
        // Pressed again within the same wait, the key is down at the end, so the pending release
        // is cancelled.
        releaseLater_[sc] = false;
        break;
      }
      case PageEvent::kKeyUp: {
        const int sc = Set1ScancodeFromCode(e.code);
        if (sc == 0) break;
        // Down and up in one wait would leave the key table unchanged when the program looks at
        // it, so the release waits for LetGoOfTaps.
        if (pressedThisWait_[sc]) {
          releaseLater_[sc] = true;
        } else {
          ReleaseKey(m, sc);
        }
        break;
      }
      case PageEvent::kMotion:
        MoveMouseBy(m, e.values[0], e.values[1]);
        break;
      case PageEvent::kButtonDown:
      case PageEvent::kButtonUp: {
        const int which = e.values[0] == 1 ? 1 : 0;
        bool& button = which == 0 ? m.leftButton : m.rightButton;
        if (e.kind == PageEvent::kButtonDown) {
          button = true;
          clickedThisWait_[which] = true;
          buttonUpLater_[which] = false;
        } else if (clickedThisWait_[which]) {
          buttonUpLater_[which] = true;
        } else {
          button = false;
        }
        break;
      }
      case PageEvent::kNone:
        break;
    }
  }
  return input;
}

void WebHost::SleepUntil(double deadline, MachineState& machine, bool wakeOnInput) {
  machine_ = &machine;
  ++waits_;
  // Must come before TakeEvents: the program has now had its turn to see the taps of the last
  // wait, and presses taken below belong to the new one.
  bool input = LetGoOfTaps(machine);
  for (;;) {
    // Tested on every pass, so a stop requested during a sleep takes effect at the next wake.
    if (stopRequested_) throw ProgramExit{"", 0};
    // Events are taken before the deadline is tested, so even a wait that is already over picks up
    // input. TakeEvents stands first because || would otherwise skip it.
    input = TakeEvents(machine) || input;
    if (input) KeepHeldInput(machine);
    if (input && wakeOnInput) return;
    input = false;
    const double now = Now();
    if (now >= deadline) return;
    // Whole milliseconds, rounded up: a sleep that ends early costs a
    // second timer, which the browser may hold back for 4 ms.
    web_sleep(std::ceil(std::min(deadline - now, kLongestSleep) * 1000.0), wakeOnInput);
  }
}

// Compares contents, not addresses, since a program may redraw the same layer in place. The
// palette counts too: a fade changes colours while the indices stay the same.
bool WebHost::CanvasShowsIt() const {
  if (screen_ != nullptr && palette_ != nullptr)
    return shown_ == Shown::kGraphics && shownPalette_ == *palette_ &&
           std::memcmp(shownScreen_.data(), screen_->data(), shownScreen_.size()) == 0;
  return textMachine_ != nullptr && shown_ == Shown::kText && shownText_ == textMachine_->text;
}

// A screen the canvas shows already asks for no frame: a still screen
// costs the page nothing.
void WebHost::Present(const Layer& screen, const Palette& palette) {
  // Only addresses are kept, so the layer and palette must stay alive while they are on show, and
  // DrawFrame paints what they hold at the time of the frame.
  screen_ = &screen;
  palette_ = &palette;
  textMachine_ = nullptr;
  if (!CanvasShowsIt()) web_request_frame();
}

void WebHost::PresentText(const MachineState& machine) {
  screen_ = nullptr;
  palette_ = nullptr;
  textMachine_ = &machine;
  if (!CanvasShowsIt()) web_request_frame();
}

void WebHost::DrawFrame() {
  if (CanvasShowsIt()) return;
  if (screen_ != nullptr && palette_ != nullptr) {
    // The copies record what the canvas is about to show, for CanvasShowsIt to compare with later.
    shownScreen_ = *screen_;
    shownPalette_ = *palette_;
    std::array<uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i)
      colours[i] = Rgba(WidenComponent(shownPalette_[i * 3]), WidenComponent(shownPalette_[i * 3 + 1]),
                        WidenComponent(shownPalette_[i * 3 + 2]));
    for (size_t i = 0; i < shownScreen_.size(); ++i) rgba_[i] = colours[shownScreen_[i]];
    shown_ = Shown::kGraphics;
    web_put_picture(rgba_.data(), kScreenWidth, kScreenHeight);
  } else if (textMachine_ != nullptr) {
    shownText_ = textMachine_->text;
    RenderTextScreen(shownText_, textPixels_);
    for (size_t i = 0; i < textPixels_.size(); ++i)
      rgba_[i] = textPixels_[i] ? kTextGrey : kOpaque;
    shown_ = Shown::kText;
    web_put_picture(rgba_.data(), kTextPixelsWide, kTextPixelsHigh);
  }
}

void WebHost::KeepMessageShown(const MachineState& machine) {
  PresentText(machine);
  web_message_shown();
  // Keys and clicks from before the message was there do not answer it.
  while (NextPageEvent().kind != PageEvent::kNone) {
  }
  while (!stopRequested_) {
    // Wakes at least once a second, so a stop request ends the loop even if no event arrives.
    web_sleep(kLongestSleep * 1000.0, 1);
    for (TakenEvent e = NextPageEvent(); e.kind != PageEvent::kNone; e = NextPageEvent())
      if ((e.kind == PageEvent::kKeyDown && e.values[1] == 0) || e.kind == PageEvent::kButtonDown)
        return;
  }
}

int WebHost::OpenAudio(Mixer& mixer, int rate, std::string& reason) {
  // Lets go of any earlier mixer first. mixer_ is set only once the page has opened its audio, so
  // after a failure MixAudio gives silence.
  CloseAudio();
  if (web_audio_open(rate) != 0) {
    reason = "No audio: this browser gives the page no audio context";
    return kErrDspReset;
  }
  mixer_ = &mixer;
  return 0;
}

void WebHost::CloseAudio() {
  if (mixer_ == nullptr) return;
  web_audio_close();
  mixer_ = nullptr;
}

// Returns the host's own buffer, which the next call overwrites. A request for more than 8192
// frames is cut to that, so the caller must not read further.
const int16_t* WebHost::MixAudio(int frames) {
  frames = std::clamp(frames, 0, kMostAudioFrames);
  if (mixer_ != nullptr) {
    mixer_->Mix(audio_.data(), frames);
  } else {
    std::fill_n(audio_.begin(), frames, int16_t{0});
  }
  return audio_.data();
}

// The text is kept in dump_ so that the returned reference stays valid until the next call.
const std::string& WebHost::Dump() {
  std::ostringstream out;
  out << "program " << program_ << '\n' << "hostWaits " << waits_ << '\n';
  if (machine_ != nullptr) {
    out << "mouseX " << machine_->mouseX << '\n' << "mouseY " << machine_->mouseY << '\n';
    if (machine_->stateDump) machine_->stateDump(out);
  }
  dump_ = out.str();
  return dump_;
}

}  // namespace kit
