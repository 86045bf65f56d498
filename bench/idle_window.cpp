// Stand-in programs for the window figures, on a 140 Hz frame timer: a still
// picture whose frame loop copies the unchanged frame to the screen
// (idle_window), and the same with a bar from top to bottom that moves a
// pixel every tick, so every row changes faster than the display refreshes
// (moving_window).
// Usage: idle_window [moving]
#include <cstring>

#include "platform/kit/kit.h"
#include "platform/launch/launcher.h"

namespace {

void Frames(kit::Kit& kit, bool moving) {
  if (kit.KitStart(2, 1, 0) != 0) kit.FatalKitError();
  kit.EnterGraphicsMode();
  for (int i = 0; i < 256; ++i) kit.SetPaletteEntry(i, i / 4, (i * 3 / 4) % 64, 63 - i / 4);
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x) kit.PutPixel(1, x, y, (x + y) & 255);
  kit.InstallKeyHandler();
  kit.InstallFrameTimer(140);
  for (int frame = 0; !kit.KeyDown(kit::kScEscape); ++frame) {
    kit.CopyLayer(1, 0);
    if (moving) {
      const int x = frame % (kit::kScreenWidth - 8);
      kit.FillBox(0, x, 0, x + 7, kit::kScreenHeight - 1, 255);
    }
    kit.WaitFrameTick();
  }
  kit.KitStop();
}

void IdleFrames(kit::Kit& kit) { Frames(kit, false); }
void MovingFrames(kit::Kit& kit) { Frames(kit, true); }

const kit::ProgramEntry kPrograms[] = {{"idle_window", IdleFrames},
                                       {"moving_window", MovingFrames}};

}  // namespace

int main(int argc, char** argv) {
  const bool moving = argc > 1 && std::strcmp(argv[1], "moving") == 0;
  // Its one argument is its own, not a flag of the settings.
  return kit::LaunchFromEnvironment({"idle_window", "A still or moving screen, for the figures."},
                                    moving ? "moving_window" : "idle_window", kPrograms, 1, argv);
}
