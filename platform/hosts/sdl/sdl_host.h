// The SDL2 host: a window showing the 320x200 screen at 4:3, keyboard and
// relative mouse, the audio device, real time. No SDL type shows here, so
// the programs' side never sees SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/host/player_options.h"

namespace kit {

struct SdlSettings {
  int scale = 3;             // window 320*scale by 240*scale
  bool fullscreen = false;
  uint32_t seed = 1;         // the random generator's start
  bool captureMouse = true;  // relative mode while focused; off leaves the pointer alone
  PlayerOptions player;      // volume, mouse speed, pause when away, speed, brick colours
};

class SdlHost : public Host {
 public:
  explicit SdlHost(const SdlSettings& settings);
  ~SdlHost() override;

  // Empty when the window is up; else why not.
  const std::string& StartError() const;

  void BeginProgram(std::string_view name) override;
  double Now() override;
  double StartTimeOfDay() override;
  uint32_t Seed() override;
  double SleepUntil(const WaitRequest& request, InputState& input) override;
  void Present(const Layer& screen, const Palette& palette) override;
  void PresentText(const TextScreen& text) override;
  int OpenAudio(Mixer& mixer, int rate, std::string& reason) override;
  void CloseAudio() override;
  void LogEvent(std::string_view kind, std::string_view detail) override;
  void KeepMessageShown(const TextScreen& text) override;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace kit
