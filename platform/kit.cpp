// Kit start-up and shutdown, the graphics mode switch and handing the screen
// to the host.
#include "platform/kit.h"

#include "platform/host.h"
#include "platform/kit_wait.h"

namespace kit {

namespace {
// What the kit offers as expanded memory beyond its own needs, in KiB.
constexpr int kExtraMemoryOffered = 4096;
constexpr int kMaxLayers = 32;
constexpr int kMaxSoundSlots = 255;
}  // namespace

Kit::Kit(Host& host) : host_(host) {
  // The screen exists before KitStart so that a stray draw has a target.
  draw_.Reset(0);
  host_.InitMachine(machine_);
}

Kit::~Kit() {
  // A program ended by the host (window closed) still releases the device.
  KitStop();
}

int Kit::KitStart(int layers, int soundSlots, int extraMemory) {
  if (machine_.started) return SetLastError(kErrAlreadyInitialized);
  if (layers < 1 || layers > kMaxLayers || soundSlots < 0 || soundSlots > kMaxSoundSlots)
    return SetLastError(kErrNoBaseMemory);
  if (extraMemory > kExtraMemoryOffered) return SetLastError(kErrNoEms);
  draw_.Reset(layers);
  mixer_.SetSlotCount(soundSlots);
  machine_.started = true;
  machine_.graphicsMode = false;
  machine_.keyHandler = false;
  machine_.timerRate = 0;
  SetLastError(0);
  return 0;
}

void Kit::KitStop() {
  if (!machine_.started) return;
  if (mixer_.Started()) host_.CloseAudio();
  mixer_.Reset();
  machine_.timerRate = 0;
  machine_.lastTick = 0;
  machine_.keyHandler = false;
  machine_.started = false;
  // Back to the text screen; the layers go, the screen alone stays.
  if (machine_.graphicsMode) LeaveGraphicsMode();
  draw_.Reset(0);
}

void Kit::EnterGraphicsMode() {
  if (machine_.graphicsMode) return;
  machine_.graphicsMode = true;
  // Setting the mode clears the screen memory.
  draw_.layers[0].fill(0);
}

void Kit::LeaveGraphicsMode() {
  if (!machine_.graphicsMode) return;
  machine_.graphicsMode = false;
  // Setting the text mode clears the text screen.
  TextClear();
}

void Kit::Present() { PresentScreen(*this); }

void PresentScreen(Kit& kit) {
  DrawState& draw = kit.Draw();
  MachineState& machine = kit.Machine();
  if (machine.graphicsMode && !draw.layers.empty())
    kit.GetHost().Present(draw.layers[0], draw.palette);
  else
    kit.GetHost().PresentText(machine);
}

void PresentAndSleep(Kit& kit, double deadline, bool wakeOnInput) {
  PresentScreen(kit);
  kit.GetHost().SleepUntil(deadline, kit.Machine(), wakeOnInput);
}

}  // namespace kit
