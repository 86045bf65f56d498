#include <cmath>
#include <cstdlib>

#include "game/game.h"

namespace game {

namespace {

// By slot, from kSoundTake1.
constexpr const char* kSoundFiles[kSoundSlots] = {
    "DATA\\SFX\\take1.wav",  "DATA\\SFX\\take2.wav", "DATA\\SFX\\take3.wav",
    "DATA\\SFX\\level.wav",  "DATA\\SFX\\click.wav", "DATA\\SFX\\vanish.wav",
    "DATA\\SFX\\shot.wav",   "DATA\\SFX\\bounce.wav", "DATA\\SFX\\ekill.wav",
    "DATA\\SFX\\start.wav",  "DATA\\SFX\\lost.wav",  "DATA\\SFX\\finish.wav",
};

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNumberChar(uint8_t c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

// One number in free format: blanks and line ends before it are skipped, it
// ends at a comma, a blank or the line end, and the rest of the file is
// ignored. Only number characters are taken, so words like "inf" read as 0;
// so does a number beyond the range of a single, which would otherwise make
// every wait it sets as long as the kit allows.
float ParseSettingsNumber(std::span<const uint8_t> bytes, bool& found) {
  size_t i = 0;
  while (i < bytes.size() && IsBlank(bytes[i])) ++i;
  found = i < bytes.size();
  char token[32] = {};
  size_t n = 0;
  while (i < bytes.size() && bytes[i] != ',' && !IsBlank(bytes[i]) && n + 1 < sizeof token) {
    if (!IsNumberChar(bytes[i])) break;
    token[n++] = static_cast<char>(bytes[i++]);
  }
  const float value = std::strtof(token, nullptr);
  return std::isfinite(value) ? value : 0.0f;
}

void ReadSettings(Kit& kit, GameState& g) {
  std::vector<uint8_t> bytes;
  constexpr const char* kPath = "settings.cfg";
  const int result = kit.ReadFile(kPath, bytes);
  if (result == kit::kErrOpenFile) kit.FatalFileError("File not found", kPath);
  if (result != 0) kit.FatalFileError(kit::KitErrorText(result), kPath);
  bool found = false;
  const float value = ParseSettingsNumber(bytes, found);
  if (!found) kit.FatalFileError("Input past end of file", kPath);
  g.finalScreenPace = value;
}

void LoadSounds(Kit& kit, GameState& g) {
  if (g.soundOn != 1) return;
  // Base port 220h; interrupt and DMA channel come from BLASTER. The kit
  // keeps the reason of a failure for FatalKitError.
  if (kit.StartSound(false, 6, 22050, 0x220, -1, -1) != 0) kit.FatalKitError();
  for (int slot = 1; slot <= kSoundSlots; ++slot) {
    if (kit.LoadSound(slot, kSoundFiles[slot - 1]) != 0) kit.FatalKitError();
  }
}

void Play(Kit& kit, const GameState& g, int slot, int voice) {
  if (g.soundOn == 1) kit.PlaySound(slot, voice, 22050, false);
}

}  // namespace game
