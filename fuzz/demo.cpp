// A demo file, read as VOLTRANE_REPLAY reads it and played back to a program
// that waits in every way the kit can, reads, saves and draws: whatever the
// demo says, the replay ends (at its end, or diverged) with a kit time that
// never goes back and a pointer in its range.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "platform/hosts/replay/demo_file.h"
#include "platform/hosts/replay/replay_host.h"
#include "platform/kit/kit_access.h"
#include "platform/launch/launcher.h"

namespace fuzz {

namespace {

void Player(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  kit.StartSound(false, 4, 22050, 0, 0, 0);
  std::vector<uint8_t> bytes;
  kit.ReadFile("DATA\\x.dat", bytes);
  kit.InstallFrameTimer(140);
  kit.InstallKeyHandler();
  kit.EnterGraphicsMode();
  double last = kit::KitAccess::Machine(kit).now;
  for (int i = 0; i < 20000; ++i) {
    switch (i % 5) {
      case 0: kit.WaitFrameTick(); break;
      case 1: kit.IdleWait(); break;
      case 2: kit.Delay(0.01f); break;
      case 3: kit.WaitRetrace(1); break;
      case 4: if (kit.TypedKeyAvailable()) kit.WaitTypedKey(); break;
    }
    const double now = kit::KitAccess::Machine(kit).now;
    Require(std::isfinite(now) && now >= last, "demo", "the kit's time never goes back");
    last = now;
    const kit::InputState& in = kit::KitAccess::Machine(kit).input;
    Require(in.mouseX >= in.mouseMinX && in.mouseX <= in.mouseMaxX && in.mouseY >= in.mouseMinY &&
                in.mouseY <= in.mouseMaxY,
            "demo", "the pointer stays in its range");
    kit.PutPixel(0, kit.MouseX(), kit.MouseY(), i & 255);
    if (kit.KeyDown(kit::kScEscape) && kit.LeftButton()) kit.FillBox(0, 0, 0, 10, 10, 4);
    if (i == 50) {
      const uint8_t level[] = {1, 2, 3};
      if (kit.WriteFileAtomic("out.dat", level)) kit.ReadFile("out.dat", bytes);
      kit.FilePlace("out.dat", true);
    }
  }
}

const kit::ProgramEntry kPlayer[] = {{"player", Player}};

}  // namespace

void Demo(Input input) {
  std::string text(reinterpret_cast<const char*>(input.data()), input.size());
  kit::Demo demo;
  std::string error;
  if (!kit::ReadDemo(std::move(text), demo, error)) {
    Require(error.starts_with("demo line "), "demo", "a refused demo names its line");
    return;
  }
  FuzzHost& host = StartSession(1, 0).host;
  kit::ReplayHost replay(host, demo, true);
  const int status = kit::RunPrograms(replay, "player", kPlayer);
  Require(status == 0 || (status == 3 && replay.Diverged()), "demo",
          "a replay ends with the demo (0) or diverged (3)");
}

}  // namespace fuzz
