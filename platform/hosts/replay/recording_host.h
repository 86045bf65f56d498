// The recorder: a host over another that writes a demo of the run as it
// goes. Each record goes to the file as soon as it is known, so a closed
// window, Ctrl+C or a crash keeps everything up to the last wait.
//
// The kit sees the wrapped host's time as the demo keeps it: a wait that
// returned after its deadline returns at the next whole microsecond, so the
// demo gives back the same double on replay; the deadline itself and an
// early wake (by input) keep their exact time.
#pragma once

#include <string>

#include "platform/hosts/replay/demo_format.h"
#include "platform/hosts/replay/forwarding_host.h"
#include "platform/hosts/replay/short_hash.h"

namespace kit {

class RecordingHost : public ForwardingHost {
 public:
  // Writes to fd, which it closes at the end; the header goes out at once.
  RecordingHost(Host& inner, int fd);
  ~RecordingHost() override;
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  void BeginProgram(std::string_view name) override;
  double Now() override;
  double StartTimeOfDay() override { return clock_; }
  uint32_t Seed() override { return seed_; }
  double SleepUntil(const WaitRequest& request, InputState& input) override;
  void Present(const Layer& screen, const Palette& palette) override;
  void PresentText(const TextScreen& text) override;
  int OpenAudio(Mixer& mixer, int rate, std::string& reason) override;
  void LogEvent(std::string_view kind, std::string_view detail) override;
  int ReadFile(std::string_view path, std::vector<uint8_t>& bytes) override;
  bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) override;
  bool ProgramExists(std::string_view name) override;
  std::string FilePlace(std::string_view path, bool saving) override;

 private:
  DemoRecord& Fresh(DemoKind kind);  // record_, emptied, of that kind
  void Put();                        // writes record_
  void PutText(std::string_view line);

  int fd_;
  double clock_;
  uint32_t seed_;
  double last_ = 0;       // the kit's time as the last call left it
  double nextCheck_ = 1;  // the screen is checked at the first wait past it
  bool firstWait_ = false;
  ShownScreen shown_;
  DemoRecord record_;
  std::string line_;
  bool failed_ = false;  // a write failed: the rest of the demo is not written
};

}  // namespace kit
