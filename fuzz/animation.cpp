// An FLI file played as the intro plays its logo: every frame through a
// buffer layer, then straight through the screen, then looped until the
// host ends the run.
#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "platform/kit/kit.h"

namespace fuzz {

void Animation(Input input) {
  auto [host, kit] = StartSession(1, 0);
  kit.EnterGraphicsMode();
  host.PutFile("DATA\\fuzz.fli", input);
  if (kit.PlayAnimation("DATA\\fuzz.fli", 1, -1, 0) != 0) return;
  kit.PlayAnimation("DATA\\fuzz.fli", 0, -1, 0);
  host.SetSleepBudget(40);
  try {
    kit.PlayAnimation("DATA\\fuzz.fli", 1, -1, -1);
  } catch (const kit::ProgramExit&) {
    // the host's end of a looping animation
  }
}

}  // namespace fuzz
