// Kit start-up and shutdown, the graphics mode switch and handing the screen
// to the host.
#include "platform/kit/kit.h"

#include "platform/host/host.h"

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
  machine_.now = host_.Now();
  machine_.startTimeOfDay = host_.StartTimeOfDay();
  // Each program's generator starts from the run's seed.
  machine_.rng = SeedState(host_.Seed());
  // A dump in the middle of a wait shows the program as at that moment: the
  // wait ends at a later time still, which then becomes the kit's.
  dumpDuringWait_ = [this](double now, std::ostream& out) {
    machine_.now = now;
    if (machine_.stateDump) machine_.stateDump(out);
  };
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

void Kit::Present() {
  if (machine_.graphicsMode && !draw_.layers.empty())
    host_.Present(draw_.layers[0], draw_.palette);
  else
    host_.PresentText(machine_.text);
}

void Kit::PresentAndSleep(double deadline, WaitKind kind) {
  Present();
  const WaitRequest request{deadline, kind == WaitKind::kInput, machine_.timerRate,
                            &dumpDuringWait_, kind};
  machine_.now = host_.SleepUntil(request, machine_.input);
}

}  // namespace kit
