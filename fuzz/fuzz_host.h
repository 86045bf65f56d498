// The host every fuzz target runs the kit on. Its game folder is a scratch
// folder of this process, where a target puts the input under the name the
// program reads; time is virtual (a sleep moves the clock to its deadline);
// nothing is shown, heard or printed. After a set number of sleeps it ends
// the program as a closed window would, so no input keeps a target waiting.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"
#include "platform/kit/kit.h"

namespace fuzz {

class FuzzHost : public kit::Host {
 public:
  static constexpr int kDefaultSleeps = 100000;

  FuzzHost();

  // The clock back at 0 and the default number of sleeps.
  void Restart();
  void SetSleepBudget(int sleeps) { sleepsLeft_ = sleeps; }

  // Writes bytes to path below the game folder ('\\' separated, as the
  // programs name files), making its folders.
  void PutFile(std::string_view path, std::span<const uint8_t> bytes) const;
  // The file's bytes, empty when it is missing.
  std::vector<uint8_t> GetFile(std::string_view path) const;

  void BeginProgram(std::string_view) override {}
  double Now() override { return now_; }
  double StartTimeOfDay() override { return 12 * 3600; }
  uint32_t Seed() override { return 1; }
  double SleepUntil(const kit::WaitRequest& request, kit::InputState& input) override;
  void Present(const kit::Layer&, const kit::Palette&) override {}
  void PresentText(const kit::TextScreen&) override {}
  int OpenAudio(kit::Mixer&, int, std::string&) override { return 0; }
  void CloseAudio() override {}
  void LogEvent(std::string_view, std::string_view) override {}
  void WriteOut(std::string_view) override {}
  void WriteError(std::string_view) override {}

 private:
  double now_ = 0;
  int sleepsLeft_ = kDefaultSleeps;
};

// The process's host and kit. Making a kit allocates its layers and its fill
// stack, which costs more than reading most inputs, so one kit serves every
// input: stopped and started afresh, with the host's clock back at 0 and the
// random generator at its first state, so that an input does the same
// whatever ran before it.
struct Session {
  FuzzHost& host;
  kit::Kit& kit;
};
Session StartSession(int layers, int soundSlots);

}  // namespace fuzz
