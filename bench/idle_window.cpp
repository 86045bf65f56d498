// A stand-in program for the window figures: a still picture, a 140 Hz frame
// timer and a frame loop that copies the unchanged frame to the screen.
#include "platform/kit.h"
#include "platform/launcher.h"

namespace {

void IdleFrames(kit::Kit& kit) {
  if (kit.KitStart(2, 1, 0) != 0) kit.FatalKitError();
  kit.EnterGraphicsMode();
  for (int i = 0; i < 256; ++i) kit.SetPaletteEntry(i, i / 4, (i * 3 / 4) % 64, 63 - i / 4);
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x) kit.PutPixel(1, x, y, (x + y) & 255);
  kit.InstallKeyHandler();
  kit.InstallFrameTimer(140);
  while (!kit.KeyDown(kit::kScEscape)) {
    kit.CopyLayer(1, 0);
    kit.WaitFrameTick();
  }
  kit.KitStop();
}

const kit::ProgramEntry kPrograms[] = {{"idle_window", IdleFrames}};

}  // namespace

int main() { return kit::LaunchFromEnvironment("idle_window", kPrograms); }
