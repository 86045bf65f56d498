#include "intro/intro.h"

namespace intro {
namespace {

constexpr int kPromptY = 150;
constexpr int kPromptColour = 100;  // whatever the animation's last palette made of it

// Every start-up step is required: no intro without its sound or animation.
void Require(kit::Kit& kit, int result) {
  if (result != 0) kit.FatalKitError();
}

}  // namespace

void RunIntro(kit::Kit& kit) {
  Require(kit, kit.KitStart(1, 1, 0));
  Require(kit, kit.LoadFont("DATA\\thin2.fnt"));
  Require(kit, kit.StartSound(true, 2, 22050, 0x220, -1, -1));
  Require(kit, kit.LoadSound(1, "DATA\\SFX\\jingle.wav"));
  // The sound starts before the screen changes and plays on under the animation.
  Require(kit, kit.PlaySound(1, 1, 22050, false));
  kit.EnterGraphicsMode();
  // The key handler stays uninstalled, so keys cannot cut the animation short;
  // a key typed meanwhile waits in the typed-key buffer and ends the prompt.
  Require(kit, kit.PlayAnimation("DATA\\logo.fli", 1, -1, 0));
  kit.DrawText(0, "Press any key ...", kit::kCentreText, kPromptY, kPromptColour,
               kit::kTextCurrentStyle);
  kit.WaitTypedKey();
  kit.FadeToColour(0, 0, 0);
  kit.KitStop();
  kit.StartProgram("ROUTINES\\menu.exe");
}

}  // namespace intro
