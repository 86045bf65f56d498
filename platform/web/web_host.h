// The browser host: the programs in a page, compiled to WebAssembly with
// Asyncify, so that a wait unwinds to the browser and the page runs on.
// The page's side (web_library.js and page.js) owns the canvas, the events,
// the audio context and the storage; this side turns them into the kit's
// machine state and the kit's screen into pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace kit {

class WebHost : public Host {
 public:
  WebHost();

  void BeginProgram(std::string_view name) override;
  double Now() override;
  double StartTimeOfDay() override { return startTimeOfDay_; }
  void SleepUntil(double deadline, MachineState& machine, bool wakeOnInput) override;
  void Present(const Layer& screen, const Palette& palette) override;
  void PresentText(const MachineState& machine) override;
  int OpenAudio(Mixer& mixer, int rate, std::string& reason) override;
  void CloseAudio() override;
  void LogEvent(std::string_view, std::string_view) override {}
  void InitMachine(MachineState& machine) override;
  void KeepMessageShown(const MachineState& machine) override;

  // Called by the page, only while the program sleeps.
  // At an animation frame: puts the latest screen on the canvas if it changed.
  void DrawFrame();
  // The next frames of sound, 16-bit mono, silent while no program plays.
  const int16_t* MixAudio(int frames);
  // The running program, the kit's waits so far and the program's state as
  // "name value" lines, for tests and figures.
  const std::string& Dump();
  // The page asks the run to end (another program was chosen): the next
  // wait ends it as a closed window does.
  void RequestStop() { stopRequested_ = true; }

 private:
  bool CanvasShowsIt() const;  // what the kit asked to show is on the canvas
  bool TakeEvents(MachineState& machine);  // true when input arrived
  bool LetGoOfTaps(MachineState& machine);
  void KeepHeldInput(const MachineState& machine);

  double startMs_ = 0;
  double startTimeOfDay_ = 0;
  bool stopRequested_ = false;
  int64_t waits_ = 0;  // the kit's waits so far: the program's pace, for the figures
  std::string program_;
  const MachineState* machine_ = nullptr;  // the running kit's, while it runs

  // What the kit asked to show, and what the canvas shows.
  const Layer* screen_ = nullptr;
  const Palette* palette_ = nullptr;
  const MachineState* textMachine_ = nullptr;
  enum class Shown { kNothing, kGraphics, kText } shown_ = Shown::kNothing;
  Layer shownScreen_{};
  Palette shownPalette_{};
  std::array<std::array<char, kTextColumns>, kTextRows> shownText_{};
  std::vector<uint8_t> textPixels_;
  std::vector<uint32_t> rgba_;

  // Keys and buttons outlive a program; a quick tap stays down until the
  // program's next wait, as in the window.
  std::array<bool, 128> heldKeys_{};
  std::array<bool, 128> pressedThisWait_{};
  std::array<bool, 128> releaseLater_{};
  std::array<bool, 2> clickedThisWait_{};
  std::array<bool, 2> buttonUpLater_{};
  bool leftHeld_ = false, rightHeld_ = false;

  Mixer* mixer_ = nullptr;
  std::vector<int16_t> audio_;
  std::string dump_;
};

}  // namespace kit
