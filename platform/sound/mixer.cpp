/*
 * Mixes the playing voices into 16-bit mono output. StoreSound fills a slot, PlaySound points a
 * voice at it, and Mix or Skip moves the voices on until they run out. Both need SetSlotCount and
 * Configure to have run first, and a voices_ that is not empty is what marks the engine as
 * started. Each public method takes the mutex itself, so none may call another while holding it.
 */
#include "platform/sound/mixer.h"

#include <algorithm>

#include "platform/types.h"

namespace kit {

void Mixer::SetSlotCount(int slots) {
  std::lock_guard lock(mutex_);
  // Entry 0 is allocated but unused, so slot numbers index the vector directly and 0 can mean
  // silent in a voice.
  slots_.assign(static_cast<size_t>(std::max(slots, 0)) + 1, Slot{});
  for (Voice& voice : voices_) voice = Voice{};
}

void Mixer::Configure(int voices) {
  std::lock_guard lock(mutex_);
  // The count is held to 1..8, so even a request for 0 voices leaves the engine started.
  voices_.assign(static_cast<size_t>(std::clamp(voices, 1, kMaxVoices)) + 1, Voice{});
}

void Mixer::Reset() {
  std::lock_guard lock(mutex_);
  voices_.clear();
  for (Slot& slot : slots_) slot = Slot{};
}

bool Mixer::Started() const {
  std::lock_guard lock(mutex_);
  return !voices_.empty();
}

int Mixer::SlotCount() const {
  std::lock_guard lock(mutex_);
  return slots_.empty() ? 0 : static_cast<int>(slots_.size()) - 1;
}

int Mixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.empty() ? 0 : static_cast<int>(voices_.size()) - 1;
}

int Mixer::StoreSound(int slot, std::vector<uint8_t> samples, int sampleRate) {
  std::lock_guard lock(mutex_);
  if (voices_.empty()) return kErrNoSounds;
  if (slot < 1 || slot >= static_cast<int>(slots_.size())) return kErrUnknownSlot;
  // A voice still playing the old sound of this slot must not read past the new one.
  for (Voice& voice : voices_)
    if (voice.slot == slot) voice = Voice{};
  slots_[slot] = Slot{std::move(samples), sampleRate, true};
  return 0;
}

int Mixer::PlaySound(int slot, int voice, int frequency, bool loop) {
  std::lock_guard lock(mutex_);
  if (voices_.empty()) return kErrNoSounds;
  if (slot < 1 || slot >= static_cast<int>(slots_.size()) || !slots_[slot].loaded)
    return kErrUnknownSlot;
  if (voice < 1 || voice >= static_cast<int>(voices_.size())) return kErrUnknownSlot;
  Voice& v = voices_[voice];
  v.slot = slot;
  v.position = 0;
  // Source samples per output sample in 16.16 fixed point: 11025 Hz gives 32768, half a sample,
  // and 22050 Hz gives 65536, a whole one.
  v.step = (static_cast<uint64_t>(std::max(frequency, 0)) << 16) / kMixRate;
  v.loop = loop;
  // Keeps the rule that an active voice has a nonzero step and a sound with samples. Mix and Skip
  // divide by the length, and Skip by the step, without checking.
  if (v.step == 0 || slots_[slot].samples.empty()) v.slot = 0;  // nothing would ever sound
  return 0;
}

void Mixer::Mix(int16_t* out, int frames) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < frames; ++i) {
    int sum = 0;
    for (size_t n = 1; n < voices_.size(); ++n) {
      Voice& v = voices_[n];
      if (v.slot == 0) continue;
      const std::vector<uint8_t>& samples = slots_[v.slot].samples;
      const uint64_t length = static_cast<uint64_t>(samples.size()) << 16;
      // The end is tested before reading, so a voice that has just passed it keeps its slot until
      // the next sample. The remainder carries the overshoot into the next round of a loop.
      if (v.position >= length) {
        if (!v.loop) {
          v.slot = 0;
          continue;
        }
        v.position %= length;
      }
      sum += (static_cast<int>(samples[v.position >> 16]) - 128) * kVoiceGain;
      v.position += v.step;
    }
    // Three voices at their lowest sum to 3 * -16384 = -49152, which is clipped to -32768.
    out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
  }
}

void Mixer::Skip(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  const auto n = static_cast<uint64_t>(frames);
  for (size_t i = 1; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.slot == 0) continue;
    const uint64_t length = static_cast<uint64_t>(slots_[v.slot].samples.size()) << 16;
    if (v.loop) {
      // Each sample wraps the position into the sound, then steps on: after
      // n of them it is (start + (n - 1) * step) mod length, plus a step.
      using Wide = unsigned __int128;
      // With length 10, start 1, step 3 and n = 4, this gives (1 + 3 * 3) mod 10 = 0, and the
      // added step leaves 3. The product of two values below length can exceed 64 bits, hence the
      // wide type.
      const Wide wrapped = (static_cast<Wide>(v.position % length) +
                            static_cast<Wide>((n - 1) % length) * (v.step % length)) %
                           length;
      v.position = static_cast<uint64_t>(wrapped) + v.step;
      continue;
    }
    // It sounds until its position passes the end, and falls silent at the
    // sample after that.
    const uint64_t sounding =
        v.position >= length ? 0 : (length - v.position + v.step - 1) / v.step;
    // The division rounds up: length 10, position 0 and step 3 sound 4 samples, at 0, 3, 6 and 9.
    // Skipping 4 leaves the voice at 12 with its slot still set, and a fifth clears it, just as in
    // Mix.
    v.position += std::min(n, sounding) * v.step;
    if (n > sounding) v.slot = 0;
  }
}

bool Mixer::VoicePlaying(int voice) const {
  std::lock_guard lock(mutex_);
  return voice >= 1 && voice < static_cast<int>(voices_.size()) && voices_[voice].slot != 0;
}

int Mixer::VoiceSlot(int voice) const {
  std::lock_guard lock(mutex_);
  if (voice < 1 || voice >= static_cast<int>(voices_.size())) return 0;
  return voices_[voice].slot;
}

uint64_t Mixer::VoicePosition(int voice) const {
  std::lock_guard lock(mutex_);
  if (voice < 1 || voice >= static_cast<int>(voices_.size())) return 0;
  return voices_[voice].position;
}

std::string Mixer::AudioFailure() const {
  std::lock_guard lock(mutex_);
  return audioFailure_;
}

void Mixer::SetAudioFailure(std::string reason) {
  std::lock_guard lock(mutex_);
  audioFailure_ = std::move(reason);
}

}  // namespace kit
