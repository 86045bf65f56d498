// The SDL2 host: a window showing the 320x200 screen at 4:3, keyboard and
// relative mouse, the audio device (or silence when there is none), real
// time. No SDL type shows here, so the programs' side never sees SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/host/player_options.h"

namespace kit {

struct SdlSettings {
  // The first window is 320*scale by 240*scale; 0 takes the largest scale
  // that fits the display's usable area.
  int scale = 0;
  bool fullscreen = false;
  // Each screen pixel a whole number of window pixels wide and high, rather
  // than the picture stretched to fill the window at 4:3.
  bool pixelPerfect = false;
  uint32_t seed = 1;         // the random generator's start
  // The player's keys and mouse reach the programs. Off while a demo plays
  // back: the pointer is left alone, and closing the window ends the run at
  // once, whichever program runs.
  bool playerInput = true;
  PlayerOptions player;      // volume, mouse speed, pause when away, speed, brick colours
  std::string setName;       // the level set played, shown in the title; empty = none
};

class SdlHost : public Host {
 public:
  explicit SdlHost(const SdlSettings& settings);
  ~SdlHost() override;

  // Empty when the window is up; else why not.
  const std::string& StartError() const;
  // Whether the picture goes to the display through the host's own shared
  // image (an X server of this machine), not SDL's window surface.
  bool SharesPicture() const;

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
