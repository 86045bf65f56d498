// Sound effects from recipe text: a sample rate, a length and voices mixed
// together, then normalised to the common loudness and stored as 8-bit PCM.
//
//   rate 22050
//   length 0.20
//   tone at=0 len=0.08 wave=square freq=C6 to=G6 amp=0.4 attack=0.002 release=0.03
//   noise at=0 len=0.05 freq=8000 amp=0.3 seed=3
//
// Voice keys: at, len (seconds); wave sine|square|triangle|saw (tone only);
// freq and to (Hz or a note name like C5, F#4; the pitch glides from freq to
// to); amp (peak, 0..1); attack and release (linear ramps, seconds); decay
// (exponential time constant, seconds); vibrato and depth (Hz, fraction of
// the pitch); seed (noise only: the generator's start, so output repeats).
// Noise holds each random value for 1/freq seconds, so a low freq rumbles.
// The voices must not add up beyond full scale anywhere: that is clipping,
// and the recipe is rejected rather than distorted.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/mkdata/source_text.h"

namespace mkdata {

constexpr int kMaxSoundBytes = 65535;
constexpr int kMaxSoundRate = 23000;
// Loudness every effect is brought to, unless its peak would pass kPeakLimit.
constexpr double kTargetRms = 0.22;
constexpr double kPeakLimit = 0.94;

struct SoundResult {
  int rate = 22050;
  std::vector<uint8_t> samples;  // unsigned, silence 128
};

SoundResult BuildSound(const SourceText& source);

}  // namespace mkdata
