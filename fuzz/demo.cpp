// A demo file, read as VOLTRANE_REPLAY reads it and played back on the
// headless host, sound included, as a player's replay runs: to the real
// programs, or to one that waits in every way the kit can, reads, saves and
// draws. Whatever the demo says, the replay ends (at its end, diverged, or at
// the fatal message its answers lead to) at a cost that follows its records,
// not the times they name (run-fuzz gives this target a short -timeout); what
// it puts on standard error and in the log is plain text; and the player's
// kit time never goes back and its pointer stays in its range.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "apps/programs.h"
#include "fuzz/entries.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/replay/demo_chain.h"
#include "platform/hosts/replay/demo_file.h"
#include "platform/hosts/replay/replay_host.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"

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

// The programs of the game and the player: a demo starts with whichever it names.
std::span<const kit::ProgramEntry> EveryProgram() {
  static const std::vector<kit::ProgramEntry> every = [] {
    std::vector<kit::ProgramEntry> all = {{"player", Player}};
    for (const auto& programs : {ChainPrograms(), EditorPrograms()})
      all.insert(all.end(), programs.begin(), programs.end());
    return all;
  }();
  return every;
}

// Nothing a terminal takes as a command: no control byte but the line end.
bool PlainText(std::string_view text) {
  for (const char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) return false;
  return true;
}

}  // namespace

void Demo(Input input) {
  std::string text(reinterpret_cast<const char*>(input.data()), input.size());
  kit::Demo demo;
  std::string error;
  if (!kit::ReadDemo(std::move(text), demo, error)) {
    Require(error.starts_with("demo line "), "demo", "a refused demo names its line");
    Require(PlainText(error), "demo", "a refused demo's reason is plain text");
    return;
  }
  kit::HeadlessOptions options;
  options.root = FUZZ_GAME_DIR;
  kit::HeadlessHost host(options);
  kit::DemoOptions replay;
  replay.replay = &demo;
  const int status = kit::RunDemoChain(host, "start", EveryProgram(), replay);
  host.Finish();
  Require(status == 0 || status == 1 || status == kit::kDivergedStatus, "demo",
          "a replay ends with the demo (0), at a fatal message (1) or diverged (3)");
  const kit::HeadlessResult& result = host.Result();
  Require(PlainText(result.errorOut), "demo", "standard error is plain text");
  for (const std::string& line : result.log)
    Require(PlainText(line), "demo", "the log is plain text");
}

}  // namespace fuzz
