// Start-up of the menu: creature bitmaps, palette, blend map, font, input, sound.
#include <cmath>

#include "menu/menu_procedures.h"

namespace menu {

namespace {

void CutFrames(Kit& kit, CreatureFrames& frames) {
  // The two 17x17 squares share column 16.
  for (int i = 0; i < 2; ++i) {
    kit.GetImage(kSceneLayer, 16 * i, 0, 16 * i + 16, 16, frames, kFrameStride * i);
  }
}

void SetEntries(Kit& kit) {
  kit.SetPaletteEntry(0, 0, 0, 0);
  kit.SetPaletteEntry(255, 0, 0, 0);
  kit.SetPaletteEntry(kTrailColour, 15, 15, 15);
  kit.SetPaletteEntry(kPointerColour, 0, 20, 63);
  kit.SetPaletteEntry(231, 50, 0, 0);
  for (int i = 96; i <= 100; ++i) kit.SetPaletteEntry(i, 0, 10 * i - 940, 0);
  for (int i = 234; i <= 254; ++i) kit.SetPaletteEntry(i, 0, 0, 289 - i);
}

void BuildPointerBlend(Kit& kit) {
  if (kit.CreateBlendMap(kBlendMap, kPointerColour, kPointerColour) != 0) kit.FatalKitError();
  // 210 steps spread over the 255 backgrounds, rounded in single precision;
  // the skipped backgrounds keep the map's initial result.
  const float k = 255.0f / 210.0f;
  for (int c = 0; c <= 209; ++c) {
    const float product = static_cast<float>(c) * k;
    const int background = static_cast<int>(std::nearbyint(product));
    kit.SetBlendEntry(kBlendMap, kPointerColour, background, 234 + c / 10);
  }
}

}  // namespace

void LoadCreatureFrames(Kit& kit, MenuState& m) {
  if (kit.LoadBitmap("DATA\\spider.bmp", kSceneLayer, 0, 0, &m.menuPalette) != 0) {
    kit.FatalKitError();
  }
  CutFrames(kit, m.spiderFrames);
  kit.ClearLayer(kSceneLayer);
  if (kit.LoadBitmap("DATA\\butfly.bmp", kSceneLayer, 0, 0, &m.menuPalette) != 0) {
    kit.FatalKitError();
  }
  CutFrames(kit, m.butterflyFrames);
}

void InitMenuResources(Kit& kit) {
  SetEntries(kit);
  BuildPointerBlend(kit);
  if (kit.LoadFont("DATA\\thin2.fnt") != 0) kit.FatalKitError();
  // No kit call failed here, so the last error code would name another fault.
  if (kit.MousePresent() != kit::kYes) kit.FatalMessage("Mouse not found");
  kit.SetMousePosition(150, 100);
  kit.InstallKeyHandler();
  if (kit.StartSound(true, 5, kMixRate, 0x220, -1, -1) != 0) kit.FatalKitError();
  static constexpr const char* kSounds[] = {
      "DATA\\SFX\\click2.wav",
      "DATA\\SFX\\box2.wav",
      "DATA\\SFX\\option.wav",
      "DATA\\SFX\\optionin.wav",
  };
  for (int slot = 1; slot <= 4; ++slot) {
    if (kit.LoadSound(slot, kSounds[slot - 1]) != 0) kit.FatalKitError();
  }
  kit.SetPutMode(kit::kPutTransparent);
}

}  // namespace menu
