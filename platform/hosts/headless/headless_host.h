// The headless host as a class, for tests that drive kit procedures directly:
//
//   kit::HeadlessHost host(options);
//   kit::Kit kit(host);
//   kit.KitStart(10, 12, 0);
//
// Virtual time moves only in the kit's waits. Constructed this way the host
// keeps running when its script is over (SetEndWithScript(true) ends the run
// then, as RunHeadless does).
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/headless/headless.h"
#include "platform/hosts/headless/script.h"
#include "platform/hosts/headless/wav_capture.h"
#include "platform/host/host.h"
#include "platform/host/shown_picture.h"

namespace kit {

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(const HeadlessOptions& options);
  ~HeadlessHost() override;

  // Empty when options and script were good; else the reason (status 2).
  const std::string& SetupError() const { return setupError_; }
  void SetEndWithScript(bool end) { endWithScript_ = end; }
  // More commands, run after those already given (line numbers go on).
  bool AppendScript(std::string_view text, std::string* error = nullptr);

  // Host
  void BeginProgram(std::string_view name) override;
  double Now() override { return now_; }
  double StartTimeOfDay() override { return startTimeOfDay_; }
  uint32_t Seed() override { return options_.seed; }
  double SleepUntil(const WaitRequest& request, InputState& input) override;
  void Present(const Layer& screen, const Palette& palette) override;
  void PresentText(const TextScreen& text) override;
  int OpenAudio(Mixer& mixer, int rate, std::string& reason) override;
  void CloseAudio() override;
  void LogEvent(std::string_view kind, std::string_view detail) override;
  void WriteOut(std::string_view text) override;
  void WriteError(std::string_view text) override;

  // Closes the audio file; call once the run is over.
  void Finish();
  // What the run produced so far (status left 0).
  HeadlessResult& Result() { return result_; }
  int64_t Milliseconds() const;

 private:
  bool RunDueCommands(const WaitRequest& request, InputState& input);  // true when input arrived
  void TapKey(InputState& input, int scancode);
  void Run(const ScriptCommand& command, const WaitRequest& request, InputState& input);
  void TakeShot(const std::string& file);
  void WriteDump(const std::string& file, const StateDumpAt* dump);
  void AdvanceTo(double time);
  void Capture(int64_t frames);

  HeadlessOptions options_;
  std::string setupError_;
  bool endWithScript_ = false;
  double now_ = 0;
  double startTimeOfDay_ = 12 * 3600;

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  double scriptTime_ = 0;  // when the next command is due
  int lastLine_ = 0;

  // Keys pressed by "type", let go at the start of the program's next wait.
  std::array<bool, 128> releaseLater_{};

  const Layer* screen_ = nullptr;
  const Palette* palette_ = nullptr;
  ShownPicture traced_;  // the last picture the trace counted as presented

  Mixer* mixer_ = nullptr;
  int64_t audioFrames_ = 0;       // frames of the run already mixed, skipped or silent
  WavCapture capture_;            // open while the run's sound goes to audioPath
  std::vector<int16_t> mixBuffer_;

  std::unique_ptr<std::ofstream> logFile_;
  HeadlessResult result_;
};

}  // namespace kit
