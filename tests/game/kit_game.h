// A game brought up to the start of a level on a headless kit, for tests
// that call the game's procedures one at a time.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/kit.h"
#include "tests/game/game_folder.h"

namespace game_test {

struct KitGame {
  explicit KitGame(std::string_view name) : folder(name) {}

  // The start-up of StartGame, without its frame loop.
  void Start() {
    kit::HeadlessOptions options;
    options.root = folder.RootString();
    host = std::make_unique<kit::HeadlessHost>(options);
    kit = std::make_unique<kit::Kit>(*host);
    kit->KitStart(10, 12, 0);
    kit->EnterGraphicsMode();
    kit->InstallFrameTimer(140);
    game::BuildGraphics(*kit, g);
    kit->InstallKeyHandler();
    kit->SetMousePosition(80, 180);
    kit->SetMouseRange(6, 175, 168, 185);
    game::LoadLevel(*kit, g);
  }

  int Pixel(int layer, int x, int y) const { return kit->GetPixel(layer, x, y); }

  int CountEvents(std::string_view event) const {
    const auto& log = host->Result().log;
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
      const auto space = line.find(' ');
      return space != std::string::npos && line.substr(space + 1) == event;
    }));
  }

  // Times "sound SLOT VOICE" was logged.
  int CountSounds(int slot, int voice) const {
    return CountEvents("sound " + std::to_string(slot) + " " + std::to_string(voice));
  }

  GameFolder folder;
  std::unique_ptr<kit::HeadlessHost> host;
  std::unique_ptr<kit::Kit> kit;
  game::GameState g;
};

}  // namespace game_test
