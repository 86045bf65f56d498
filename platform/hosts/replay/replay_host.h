// The replayer: a host over another that gives the kit what a demo kept
// instead of what the wrapped host has: its times, input, time of day and
// seed, and its answers about files. The wrapped host still shows the screen,
// plays the sound and sleeps until each recorded time (on the headless host
// that costs nothing), but the input it gathers is dropped: the real keyboard
// and mouse, or a script's input lines, change nothing. Closing the window
// ends the replay.
//
// Files are read from the wrapped host and checked against the demo's
// hashes; a save is kept in memory for the rest of the replay and never
// written, so watching a demo cannot overwrite a player's level.
//
// A screen, a file or a record that is not what the demo has means the run
// went another way: it stops with status 3 and "replay diverged at T ms
// (program NAME)" on standard error. The end of the demo ends the run, with
// status 0.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/hosts/replay/demo_file.h"
#include "platform/hosts/replay/demo_format.h"
#include "platform/hosts/replay/forwarding_host.h"
#include "platform/hosts/replay/short_hash.h"

namespace kit {

// The exit status of a replay that went another way than its demo.
inline constexpr int kDivergedStatus = 3;

class ReplayHost : public ForwardingHost {
 public:
  // followTimes: the wrapped host sleeps until each recorded time (the
  // recorded pace in the window); false returns from it at once.
  ReplayHost(Host& inner, const Demo& demo, bool followTimes);

  bool Diverged() const { return diverged_; }
  int64_t FramesShown() const { return frames_; }

  void BeginProgram(std::string_view name) override;
  double Now() override;
  double StartTimeOfDay() override { return demo_.clock; }
  uint32_t Seed() override { return demo_.seed; }
  double SleepUntil(const WaitRequest& request, InputState& input) override;
  void Present(const Layer& screen, const Palette& palette) override;
  void PresentText(const TextScreen& text) override;
  int OpenAudio(Mixer& mixer, int rate, std::string& reason) override;
  void CloseAudio() override;
  void LogEvent(std::string_view kind, std::string_view detail) override;
  int ReadFile(std::string_view path, std::vector<uint8_t>& bytes) override;
  bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) override;
  bool ProgramExists(std::string_view name) override;
  std::string FilePlace(std::string_view path, bool saving) override;

 private:
  // The next record, or null at the end of the demo (or once diverged).
  const DemoRecord* Next();
  // The next record if it is of that kind and about that name; otherwise the
  // run has diverged. Null at the end of the demo.
  const DemoRecord* Take(DemoKind kind, std::string_view name, std::string_view what);
  // Said once; the run stops at the next call from inside a program.
  void Diverge(const std::string& reason);
  [[noreturn]] void Stop(const std::string& reason);
  // Inside a program: an earlier divergence, or the end of the demo, ends it.
  void StopIfOver();
  void SleepInner(const WaitRequest& request, double time);

  const Demo& demo_;
  bool followTimes_;
  size_t next_ = 0;
  size_t parsed_ = SIZE_MAX;  // the index record_ holds
  DemoRecord record_;
  std::string reason_;

  bool diverged_ = false;
  std::string program_;
  bool firstWait_ = false;
  double last_ = 0;  // the kit's time as the last call left it
  ShownScreen shown_;
  int64_t frames_ = 0;
  bool audioOpen_ = false;
  InputState dropped_;  // what the wrapped host gathers, never seen by the kit
  std::map<std::string, std::vector<uint8_t>, std::less<>> saved_;
};

}  // namespace kit
