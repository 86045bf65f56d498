// Sound slots, voices and the mixer. Host-independent: the host pulls mixed
// samples on demand.
//
// Slots (1..S) hold 8-bit unsigned mono samples; voices (1..V) each play one
// slot. A voice steps through its sample at frequency / 22050 source samples
// per output sample, so 22050 plays a sound at its recorded pitch whatever
// rate the file names. Mix runs on the audio device's thread; everything else
// on the program's, so all state sits behind one mutex.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace kit {

class Mixer {
 public:
  static constexpr int kMixRate = 22050;
  static constexpr int kMaxVoices = 8;
  // Each voice's centred sample (-128..127) is scaled by this: two voices at
  // full swing still fit in 16 bits; beyond that the sum is clipped.
  static constexpr int kVoiceGain = 128;

  // Slot count, fixed when the kit starts. Drops loaded sounds and voices.
  void SetSlotCount(int slots);
  // The sound engine starts with this many voices (all silent).
  void Configure(int voices);
  // Engine stopped: voices off, sounds dropped, slot count kept. The host's
  // audio device must be closed first. The audio failure text stays, since
  // the fatal message that shows it comes after the kit is shut down.
  void Reset();

  bool Started() const;
  int SlotCount() const;
  int VoiceCount() const;

  // Kit error codes: kErrNoSounds before Configure, kErrUnknownSlot outside 1..S.
  int StoreSound(int slot, std::vector<uint8_t> samples, int sampleRate);
  // kErrNoSounds before Configure; kErrUnknownSlot for a slot outside 1..S or
  // one without a sound; a voice outside 1..V is refused with kErrUnknownSlot
  // too (the kit has no code of its own for it) and changes nothing.
  int PlaySound(int slot, int voice, int frequency, bool loop);

  // Adds nothing to a silent voice; fills out with frames samples.
  void Mix(int16_t* out, int frames);
  // Moves every voice on as Mix would over frames samples, without making
  // them: a host that keeps no sound lets time pass at no cost per sample.
  void Skip(int64_t frames);

  // For tests and the headless host.
  bool VoicePlaying(int voice) const;
  int VoiceSlot(int voice) const;
  uint64_t VoicePosition(int voice) const;  // 16.16 fixed point into its sound

  // Why the host could not open the audio device (for the fatal message).
  std::string AudioFailure() const;
  void SetAudioFailure(std::string reason);

 private:
  struct Slot {
    std::vector<uint8_t> samples;
    int sampleRate = 0;
    bool loaded = false;
  };
  struct Voice {
    int slot = 0;  // 0 = silent
    uint64_t position = 0;  // 16.16 fixed point into the slot's samples
    uint64_t step = 0;
    bool loop = false;
  };

  mutable std::mutex mutex_;
  std::vector<Slot> slots_;   // [0] unused
  std::vector<Voice> voices_; // [0] unused; empty until Configure
  std::string audioFailure_;
};

}  // namespace kit
