// The browser host: the programs in a page, compiled to WebAssembly with
// Asyncify, so that a wait unwinds to the browser and the page runs on.
// The page's side (web_library.js and page.js) owns the canvas, the events,
// the audio context and the storage; this side turns them into the kit's
// input and the kit's screen into pixels. The game's files go through a door
// of their own (web_files.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/device_input.h"
#include "platform/host/held_notice.h"
#include "platform/host/host.h"
#include "platform/host/pad_input.h"
#include "platform/host/picture_offer.h"
#include "platform/host/player_options.h"
#include "platform/host/program_clock.h"
#include "platform/hosts/web/editor_touch.h"
#include "platform/hosts/web/page_calls.h"

namespace kit {

class WebHost : public Host {
 public:
  explicit WebHost(const PlayerOptions& player);

  void BeginProgram(std::string_view name) override;
  double Now() override;
  double StartTimeOfDay() override { return startTimeOfDay_; }
  uint32_t Seed() override { return 1; }
  double SleepUntil(const WaitRequest& request, InputState& input) override;
  void Present(const Layer& screen, const Palette& palette) override;
  void PresentText(const TextScreen& text) override;
  int OpenAudio(Mixer& mixer, int rate, std::string& reason) override;
  void CloseAudio() override;
  void LogEvent(std::string_view, std::string_view) override {}
  void KeepMessageShown(const TextScreen& text) override;

  // Called by the page, only while the program sleeps.
  // At an animation frame: puts the latest screen on the canvas if it changed.
  void DrawFrame();
  // The next frames of sound, 16-bit mono, silent while no program plays.
  const int16_t* MixAudio(int frames);
  // The running program, the kit's waits so far (and the late ones) and,
  // during a wait, the pointer and the program's state as "name value"
  // lines, for tests and figures.
  const std::string& Dump();
  // The page asks the run to end (another program was chosen): the next
  // wait ends it as a closed window does.
  void RequestStop() { stopRequested_ = true; }
  // What is wrong with the settings the page was given: the run does not start.
  void SetSettingsError(std::string error) { settingsError_ = std::move(error); }
  const std::string& SettingsError() const { return settingsError_; }

 private:
  bool TakeEvents(InputState& input);  // true when input arrived
  // The pads as the page has them now into the pad rules (web_pads.cpp),
  // and the pointer moved by them and the arrow keys up to now.
  bool ReadPads(InputState& input);
  bool PadPress(InputState& input, int slot, PadButton button, bool down);
  bool StepPointer(InputState& input, double now);
  // Whether a page event goes on to the program (ProgramClock::Passes).
  bool Passes(DeviceEvent event, int key);
  // The clock stopped or started again: the notice drawn or taken away.
  void HoldChanged();
  double RealNow() const;
  // The editor shows its grid, which a finger walks the cursor on.
  bool EditorGridShown() const;
  // After an offer: a screen the canvas shows already asks for no frame.
  void AskForFrame();

  PlayerOptions player_;
  ProgramClock clock_;
  double startMs_ = 0;
  double startTimeOfDay_ = 0;
  bool stopRequested_ = false;
  std::string settingsError_;
  std::string program_;
  // The kit's waits so far, and those that ended a whole frame tick late:
  // the program's pace, for the figures.
  int64_t waits_ = 0;
  int64_t lateWaits_ = 0;
  // The waiting kit's input and dump; null outside SleepUntil.
  const InputState* input_ = nullptr;
  const StateDumpAt* stateDump_ = nullptr;
  DeviceTaps taps_;
  PadInput pads_;
  PointerDrive drive_;
  std::array<float, kMostPads * kPagePadValues> padValues_{};
  DeviceTouch touch_;
  KeyStrokes strokes_;  // the page's on-screen keys
  EditorTouch editor_;

  // What the kit asked to show, and what the canvas shows.
  PictureOffer picture_;
  bool graphicsOffered_ = false;  // the last offer was the screen, not the text screen
  std::vector<uint32_t> rgba_;
  NoticePixels notice_{};
  std::array<uint32_t, 256> noticeColours_{};
  Scaler noticeScaler_;

  Mixer* mixer_ = nullptr;
  bool saidSilent_ = false;  // no sound, and the console was told
  std::vector<int16_t> audio_;
  std::string dump_;
};

}  // namespace kit
