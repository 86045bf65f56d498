// A host with no screen, no clock and no devices: for tools, benchmarks and
// tests that only draw into the kit's layers.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/host.h"

namespace kit {

class NullHost : public Host {
 public:
  void BeginProgram(std::string_view) override {}
  double Now() override { return 0; }
  double StartTimeOfDay() override { return 0; }
  uint32_t Seed() override { return 0; }
  double SleepUntil(const WaitRequest&, InputState&) override { return Now(); }
  void Present(const Layer&, const Palette&) override {}
  void PresentText(const TextScreen&) override {}
  int OpenAudio(Mixer&, int, std::string&) override { return 0; }
  void CloseAudio() override {}
  void LogEvent(std::string_view, std::string_view) override {}
};

}  // namespace kit
