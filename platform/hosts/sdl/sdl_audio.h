// The window host's audio device. It stays open from the first program that
// plays sound to the end of the run; each program's kit lends it its mixer,
// or leaves it paused and silent.
#pragma once

#include <SDL.h>

#include <string>

namespace kit {

class Mixer;

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // 0 when the device plays from mixer, else a kit error code and why.
  int Open(Mixer& mixer, int rate, std::string& reason);
  // Stops pulling from the mixer at once; the device stays open.
  void Close();
  // The player's volume in percent, set before the device opens.
  void SetVolume(int percent) { volume_ = percent; }
  // Silent while held, the mixer left where it was, as on a suspended machine.
  void Hold(bool held);

 private:
  static void Pull(void* user, Uint8* stream, int bytes);
  void Lend(Mixer* lent);
  void PauseUnlessPlaying();

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  Mixer* mixer_ = nullptr;  // guarded by the device's lock
  int volume_ = 100;
  bool held_ = false;
};

}  // namespace kit
