// The kit's sound operations: the engine over the host's audio device, WAV
// files into slots, and playing them on voices.
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/kit/kit.h"
#include "platform/formats/wav_reader.h"

namespace kit {

// The card's port, interrupt and DMA channel have no meaning here: the host's
// audio device stands in for the card, so no BLASTER variable is needed.
int Kit::StartSound(bool /*volumeControl*/, int voices, int mixRate, int /*basePort*/,
                    int /*irq*/, int /*dma*/) {
  if (mixRate > Mixer::kMixRate) return SetLastError(kErrHighSpeed);
  // Only the one mixing rate is built (a slower one would change every
  // pitch), and at most eight voices: the nearest text is the card's.
  if (mixRate != Mixer::kMixRate || voices < 1 || voices > Mixer::kMaxVoices)
    return SetLastError(kErrOldCard);
  if (mixer_.Started()) host_.CloseAudio();
  mixer_.Configure(voices);
  std::string reason;
  const int result = host_.OpenAudio(mixer_, Mixer::kMixRate, reason);
  if (result != 0) {
    mixer_.Reset();
    mixer_.SetAudioFailure(reason);
    return SetLastError(result);
  }
  mixer_.SetAudioFailure({});
  return 0;
}

int Kit::LoadSound(int slot, std::string_view path) {
  if (!mixer_.Started()) return SetLastError(kErrNoSounds);
  if (slot < 1 || slot > mixer_.SlotCount()) return SetLastError(kErrUnknownSlot);
  std::vector<uint8_t> bytes;
  if (const int result = ReadFile(path, bytes); result != 0) return SetLastError(result, path);
  WavSound sound;
  if (const int result = ParseWav(bytes, sound); result != 0) return SetLastError(result, path);
  if (const int result = mixer_.StoreSound(slot, std::move(sound.samples), sound.sampleRate);
      result != 0)
    return SetLastError(result, path);
  return 0;
}

int Kit::PlaySound(int slot, int voice, int frequency, bool loop) {
  if (const int result = mixer_.PlaySound(slot, voice, frequency, loop); result != 0)
    return SetLastError(result);
  host_.LogEvent("sound", std::to_string(slot) + " " + std::to_string(voice));
  return 0;
}

}  // namespace kit
