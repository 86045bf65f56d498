#include "fuzz/game_prototype.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_host.h"
#include "game/game.h"
#include "platform/kit/draw_state.h"

namespace fuzz {

namespace {

game::GameState Build() {
  auto [host, kit] = StartSession(10, 12);
  // The start-up reads these two files; any font does for the sprites.
  constexpr std::string_view kSettings = "0.30\n";
  host.PutFile("settings.cfg",
               {reinterpret_cast<const uint8_t*>(kSettings.data()), kSettings.size()});
  host.PutFile("DATA\\voltrane.fnt", std::vector<uint8_t>(kit::kFontBytes, 0));
  game::GameState g;
  g.soundOn = 0;  // no sound files: the targets that need sound load their own
  try {
    game::BuildGraphics(kit, g);
  } catch (const kit::ProgramExit&) {
    std::fputs("fuzz: the game's start-up failed\n", stderr);
    std::abort();
  }
  return g;
}

}  // namespace

const game::GameState& GamePrototype() {
  static const game::GameState prototype = Build();
  return prototype;
}

}  // namespace fuzz
