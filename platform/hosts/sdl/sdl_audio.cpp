#include "platform/hosts/sdl/sdl_audio.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "platform/host/volume.h"
#include "platform/kit/kit.h"
#include "platform/sound/mixer.h"

namespace kit {

namespace {

constexpr int kBufferFrames = 512;
// SDL's dummy driver plays to nowhere: nobody hears how late a sound comes,
// and its thread need not wake forty times a second to throw samples away.
constexpr int kUnheardBufferFrames = 8192;

}  // namespace

SdlAudio::~SdlAudio() {
  // Closing waits for the callback, so no mixer is used afterwards.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::Pull(void* user, Uint8* stream, int bytes) {
  const SdlAudio& audio = *static_cast<SdlAudio*>(user);
  if (audio.mixer_ != nullptr) {
    const std::span<int16_t> samples(reinterpret_cast<int16_t*>(stream),
                                     static_cast<size_t>(bytes) / 2);
    audio.mixer_->Mix(samples.data(), static_cast<int>(samples.size()));
    ApplyVolume(samples, audio.volume_);
  } else {
    std::memset(stream, 0, static_cast<size_t>(bytes));
  }
}

void SdlAudio::Lend(Mixer* lent) {
  SDL_LockAudioDevice(device_);
  mixer_ = lent;
  SDL_UnlockAudioDevice(device_);
  PauseUnlessPlaying();
}

void SdlAudio::PauseUnlessPlaying() {
  SDL_PauseAudioDevice(device_, mixer_ == nullptr || held_ ? 1 : 0);
}

void SdlAudio::Hold(bool held) {
  held_ = held;
  if (device_ != 0) PauseUnlessPlaying();
}

int SdlAudio::Open(Mixer& mixer, int rate, std::string& reason) {
  if (device_ != 0 && rate_ == rate) {
    Lend(&mixer);
    return 0;
  }
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = std::string("No audio device: ") + SDL_GetError();
    return kErrDspReset;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool unheard = driver != nullptr && SDL_strcmp(driver, "dummy") == 0;
  want.samples = unheard ? kUnheardBufferFrames : kBufferFrames;
  want.callback = Pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  mixer_ = nullptr;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    reason = std::string("No audio device: ") + SDL_GetError();
    return kErrDspReset;
  }
  rate_ = rate;
  Lend(&mixer);
  return 0;
}

void SdlAudio::Close() {
  // Closing the device would cost the next program tens of milliseconds to
  // open it again: it only stops pulling from this mixer, now.
  if (device_ != 0) Lend(nullptr);
}

}  // namespace kit
