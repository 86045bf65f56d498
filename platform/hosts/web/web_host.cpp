#include "platform/hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/host/input_events.h"
#include "platform/host/screen_scaler.h"
#include "platform/host/volume.h"
#include "platform/hosts/web/page_calls.h"
#include "platform/hosts/web/web_keymap.h"
#include "platform/kit/kit.h"
#include "platform/sound/mixer.h"

namespace kit {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr double kLongestSleep = 1.0;                 // long waits wake now and then
constexpr int kMostAudioFrames = 8192;
// The text screen's picture, the larger of the two the canvas shows.
constexpr size_t kMostPixels = static_cast<size_t>(kTextPixelsWide) * kTextPixelsHigh;

constexpr std::string_view kEditor = "voledit";

struct TakenEvent {
  PageEvent kind = PageEvent::kNone;
  int values[kPageEventValues] = {};
  char code[32] = {};
};

TakenEvent NextPageEvent() {
  TakenEvent e;
  e.kind = static_cast<PageEvent>(web_next_event(e.values, e.code, sizeof e.code));
  return e;
}

// Canvas pixels are R, G, B, A in memory order.
uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b) {
  return kOpaque | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | r;
}

}  // namespace

WebHost::WebHost(const PlayerOptions& player)
    : player_(player),
      clock_(player.speed / 100.0, player.pauseWhenAway),
      startMs_(emscripten_get_now()),
      startTimeOfDay_(web_time_of_day()),
      rgba_(kMostPixels),  // sized here, so that no animation frame allocates
      audio_(kMostAudioFrames) {
  picture_.SetSafeBrickColours(player.safeBrickColours);
  RenderHeldNotice(notice_);
  noticeColours_[0] = kOpaque;
  noticeColours_[1] = kOpaque | 0xFFFFFF;
}

void WebHost::BeginProgram(std::string_view name) {
  program_ = name;
  picture_.Withdraw();
  graphicsOffered_ = false;
  // Strokes meant for the last program; a fresh editor at its first cell.
  DropWaitingStrokes(strokes_);
  editor_ = {};
  web_program_started(program_.c_str());
}

double WebHost::RealNow() const { return (emscripten_get_now() - startMs_) / 1000.0; }

double WebHost::Now() { return clock_.At(RealNow()); }

bool WebHost::Passes(DeviceEvent event, int key) {
  const bool held = clock_.Held();
  const bool passes = clock_.Passes(event, key, RealNow());
  if (held && !clock_.Held()) HoldChanged();
  return passes;
}

void WebHost::HoldChanged() {
  picture_.Forget();
  web_request_frame();
}

bool WebHost::EditorGridShown() const { return program_ == kEditor && graphicsOffered_; }

bool WebHost::TakeEvents(InputState& input) {
  bool changed = false;
  for (TakenEvent e = NextPageEvent(); e.kind != PageEvent::kNone; e = NextPageEvent()) {
    switch (e.kind) {
      case PageEvent::kKeyDown:
      case PageEvent::kKeyUp: {
        const int sc = Set1ScancodeFromCode(e.code);
        const bool down = e.kind == PageEvent::kKeyDown;
        if (!Passes(down ? DeviceEvent::kKeyDown : DeviceEvent::kKeyUp, sc) || sc == 0) break;
        if (down) {
          DeviceKeyDown(taps_, input, sc, e.values[0]);
          if (EditorGridShown()) EditorKeyboardKey(editor_, sc, e.values[1] != 0);
        } else {
          DeviceKeyUp(taps_, input, sc);
        }
        changed = true;
        break;
      }
      case PageEvent::kMotion:
        if (!Passes(DeviceEvent::kMotion, 0)) break;
        MoveMouseBy(input, e.values[0] * player_.mouseSpeed, e.values[1] * player_.mouseSpeed);
        changed = true;
        break;
      case PageEvent::kButtonDown:
      case PageEvent::kButtonUp:
        if (!Passes(e.kind == PageEvent::kButtonDown ? DeviceEvent::kButtonDown
                                                     : DeviceEvent::kButtonUp,
                    0))
          break;
        DeviceButton(taps_, input, e.values[0] == 1 ? MouseButton::kRight : MouseButton::kLeft,
                     e.kind == PageEvent::kButtonDown);
        changed = true;
        break;
      case PageEvent::kTouchDown:
        if (!Passes(DeviceEvent::kButtonDown, 0)) break;
        TouchDown(touch_, taps_, input, e.values[2], e.values[0], e.values[1], Now());
        if (EditorGridShown() && e.values[2] == touch_.pointerFinger)
          EditorFingerAt(editor_, strokes_, input, e.values[0], e.values[1]);
        changed = true;
        break;
      case PageEvent::kTouchMove:
        if (!Passes(DeviceEvent::kMotion, 0)) break;
        TouchMove(touch_, input, e.values[2], e.values[0], e.values[1]);
        if (EditorGridShown() && e.values[2] == touch_.pointerFinger)
          EditorFingerAt(editor_, strokes_, input, e.values[0], e.values[1]);
        changed = true;
        break;
      case PageEvent::kTouchUp:
        TouchUp(touch_, taps_, input, e.values[2], e.values[0], e.values[1], Now());
        changed = true;
        break;
      case PageEvent::kTouchCancel:
        TouchCancel(touch_, taps_, input, e.values[2]);
        changed = true;
        break;
      case PageEvent::kKeyStroke: {
        // A stroke is its key's press and release at once: nothing follows it.
        if (!Passes(DeviceEvent::kKeyDown, 0)) break;
        const int sc = Set1ScancodeFromCode(e.code);
        if (sc == 0) break;
        if (program_ == kEditor) {
          EditorPadKey(editor_, strokes_, input, sc);
        } else {
          QueueKeyStroke(strokes_, input, {static_cast<uint8_t>(sc), 0});
        }
        changed = true;
        break;
      }
      case PageEvent::kAway:
        if (clock_.Leave(RealNow())) HoldChanged();
        break;
      case PageEvent::kNone:
        break;
    }
  }
  return changed;
}

double WebHost::SleepUntil(const WaitRequest& request, InputState& input) {
  ++waits_;
  // What the page may read of the program while it sleeps, and only then.
  struct Waiting {
    WebHost& host;
    Waiting(WebHost& h, const WaitRequest& r, const InputState& in) : host(h) {
      host.input_ = &in;
      host.stateDump_ = r.stateDump;
    }
    ~Waiting() {
      host.input_ = nullptr;
      host.stateDump_ = nullptr;
    }
  } waiting(*this, request, input);
  bool changed = BeginDeviceWait(taps_, input);
  changed = BeginTouchWait(touch_, taps_, input) || changed;
  changed = NextKeyStroke(strokes_, input) || changed;
  for (;;) {
    if (stopRequested_) throw ProgramExit{"", 0};
    // The pointer's motion so far goes by the sticks as they were until now.
    changed = StepPointer(input, clock_.At(RealNow())) || changed;
    changed = ReadPads(input) || changed;
    changed = TakeEvents(input) || changed;
    const double real = RealNow();
    // While held no wait returns; once started again, from where it stood.
    if (!clock_.Held()) {
      const double now = clock_.At(real);
      if (changed && request.wakeOnInput) return now;
      if (now >= request.deadline) {
        // So late that a tick of the program's frame timer went by unseen.
        if (request.frameRate > 0 && now - request.deadline >= 1.0 / request.frameRate)
          ++lateWaits_;
        return now;
      }
    }
    changed = false;
    double left = clock_.Held() ? kLongestSleep : clock_.RealAt(request.deadline) - real;
    // The page has no events for a pad's buttons and sticks: it is read again soon.
    if (AnyPad(pads_)) left = std::min(left, kPadReadPeriod);
    // Whole milliseconds, rounded up: a sleep that ends early costs a
    // second timer, which the browser may hold back for 4 ms. While held,
    // any input wakes it: a press starts the clock again.
    web_sleep(std::ceil(std::min(left, kLongestSleep) * 1000.0),
              request.wakeOnInput || clock_.Held());
  }
}

// A still screen costs the page nothing.
void WebHost::AskForFrame() {
  if (picture_.Differs()) web_request_frame();
}

void WebHost::Present(const Layer& screen, const Palette& palette) {
  picture_.OfferScreen(screen, palette);
  graphicsOffered_ = true;
  AskForFrame();
}

void WebHost::PresentText(const TextScreen& text) {
  picture_.OfferText(text);
  graphicsOffered_ = false;
  AskForFrame();
}

void WebHost::DrawFrame() {
  const PictureFrame frame = picture_.Take();
  if (!frame.change.any) return;
  std::array<uint32_t, 256> colours;
  picture_.Colours(colours, Rgba);
  // The rows from the first changed to the last: the canvas keeps the rest.
  // A text screen, a new palette or a new mode changes every row.
  int top = 0, bottom = frame.height - 1;
  if (!frame.change.whole && !frame.newKind && frame.height == kScreenHeight) {
    while (!frame.change.rows[top]) ++top;
    while (!frame.change.rows[bottom]) --bottom;
  }
  const size_t begin = static_cast<size_t>(top) * frame.width;
  const size_t end = static_cast<size_t>(bottom + 1) * frame.width;
  for (size_t i = begin; i < end; ++i) rgba_[i] = colours[frame.pixels[i]];
  // Held, every picture is wholly new (HoldChanged): the notice goes over it.
  if (clock_.Held())
    noticeScaler_.Draw(notice_.data(), kNoticeWidth, kNoticeHeight, noticeColours_, rgba_.data(),
                       frame.width, HeldNoticeRect({0, 0, frame.width, frame.height}));
  web_put_picture(rgba_.data(), frame.width, frame.height, top, bottom - top + 1);
}

void WebHost::KeepMessageShown(const TextScreen& text) {
  PresentText(text);
  web_message_shown();
  // Keys and clicks from before the message was there do not answer it.
  while (NextPageEvent().kind != PageEvent::kNone) {
  }
  while (!stopRequested_) {
    web_sleep(kLongestSleep * 1000.0, 1);
    for (TakenEvent e = NextPageEvent(); e.kind != PageEvent::kNone; e = NextPageEvent())
      if ((e.kind == PageEvent::kKeyDown && e.values[1] == 0) || e.kind == PageEvent::kButtonDown ||
          e.kind == PageEvent::kTouchUp || e.kind == PageEvent::kKeyStroke)
        return;
  }
}

// Without sound the game plays on silently, as in the window: the programs
// see their sound start, and the page's console says once that it is silent.
int WebHost::OpenAudio(Mixer& mixer, int rate, std::string& /*reason*/) {
  CloseAudio();
  if (web_audio_open(rate) == 0) {
    mixer_ = &mixer;
    return 0;
  }
  if (!saidSilent_) {
    saidSilent_ = true;
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN,
                   "No audio: this browser gives the page no sound; playing without sound");
  }
  return 0;
}

void WebHost::CloseAudio() {
  if (mixer_ == nullptr) return;
  web_audio_close();
  mixer_ = nullptr;
}

const int16_t* WebHost::MixAudio(int frames) {
  frames = std::clamp(frames, 0, kMostAudioFrames);
  // A held machine is silent, and its sounds go on from where they were.
  if (mixer_ != nullptr && !clock_.Held()) {
    mixer_->Mix(audio_.data(), frames);
    ApplyVolume({audio_.data(), static_cast<size_t>(frames)}, player_.volume);
  } else {
    std::fill_n(audio_.begin(), frames, int16_t{0});
  }
  return audio_.data();
}

const std::string& WebHost::Dump() {
  std::ostringstream out;
  out << "program " << program_ << '\n'
      << "hostWaits " << waits_ << '\n'
      << "hostLateWaits " << lateWaits_ << '\n';
  if (input_ != nullptr)
    out << "mouseX " << input_->mouseX << '\n'
        << "mouseY " << input_->mouseY << '\n'
        << "leftButton " << input_->leftButton << '\n'
        << "rightButton " << input_->rightButton << '\n';
  if (stateDump_ != nullptr && *stateDump_) (*stateDump_)(Now(), out);
  dump_ = out.str();
  return dump_;
}

}  // namespace kit
