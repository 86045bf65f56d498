// A WAV file loaded into a slot as the programs load their effects, played on
// voices at the game's rate, looped at rates that step through it slowly and
// past its end, mixed, and loaded again while its voices play.
#include <array>

#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "platform/formats/wav_reader.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"

namespace fuzz {

void Sound(Input input) {
  auto [host, kit] = StartSession(1, 2);
  if (kit.StartSound(false, 4, kit::Mixer::kMixRate, 0x220, -1, -1) != 0) return;
  host.PutFile("DATA\\SFX\\fuzz.wav", input);
  if (kit.LoadSound(1, "DATA\\SFX\\fuzz.wav") != 0) return;
  kit::Mixer& mixer = kit::KitAccess::GetMixer(kit);
  std::array<int16_t, 512> out{};

  kit.PlaySound(1, 1, kit::Mixer::kMixRate, false);
  mixer.Mix(out.data(), out.size());
  kit.PlaySound(1, 2, kit::Mixer::kMixRate / 2, true);
  kit.PlaySound(1, 3, 1, true);
  kit.PlaySound(1, 4, 200 * kit::Mixer::kMixRate, true);
  mixer.Mix(out.data(), out.size());

  // Sixteen times the game's rate: a once-played sound is over after a
  // sixteenth of its length.
  kit.PlaySound(1, 1, 16 * kit::Mixer::kMixRate, false);
  for (int frames = 0; frames <= kit::kMaxSoundBytes / 16 && mixer.VoicePlaying(1); frames += 16)
    mixer.Mix(out.data(), 16);
  Require(!mixer.VoicePlaying(1), "sound", "a sound played once ends");

  kit.PlaySound(1, 2, kit::Mixer::kMixRate, true);
  if (kit.LoadSound(1, "DATA\\SFX\\fuzz.wav") != 0) return;
  mixer.Mix(out.data(), out.size());
}

}  // namespace fuzz
