// A game state built on a small in-test host: virtual time that moves only
// when the game waits, a log of the sounds played, and the real game folder
// for the font and sounds. Tests drive the game's procedures directly.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/machine_state.h"

namespace living_test {

class TestHost : public kit::Host {
 public:
  void BeginProgram(std::string_view) override {}
  double Now() override { return now; }
  double StartTimeOfDay() override { return 12 * 3600.0; }
  void SleepUntil(double deadline, kit::MachineState&, bool) override {
    if (deadline > now) now = deadline;
  }
  void Present(const kit::Layer&, const kit::Palette&) override {}
  void PresentText(const kit::MachineState&) override {}
  int OpenAudio(kit::Mixer&, int, std::string&) override { return 0; }
  void CloseAudio() override {}
  void LogEvent(std::string_view kind, std::string_view detail) override {
    events.push_back(std::string(kind) + " " + std::string(detail));
  }
  std::string Root() const override { return root; }
  void WriteOut(std::string_view) override {}
  void WriteError(std::string_view text) override { errors += text; }

  std::string root;
  double now = 0;
  std::vector<std::string> events;
  std::string errors;  // what the kit wrote to standard error
};

constexpr int kScratch = 8;  // a layer the game leaves unused

struct Cell {
  int column, row, value;
};

class LivingTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The level-1 frame and panel with only these bricks in the field.
  void SetField(std::initializer_list<Cell> cells);
  // Times "sound SLOT VOICE" was logged since the last ClearEvents.
  int Sounds(int slot, int voice) const;
  int AllSounds() const;
  void ClearEvents() { host.events.clear(); }
  // Seconds of virtual time pass (the clock the effects and waves read).
  void Advance(double seconds) { host.now += seconds; }
  float Clock() const { return kit.ClockTime(); }

  // Pixels of a rectangle of a layer, and the same rectangle after drawing
  // text alone on a cleared scratch layer.
  std::vector<uint8_t> Area(int layer, int x1, int y1, int x2, int y2) const;
  std::vector<uint8_t> TextArea(std::string_view text, int x, int y, int colour, int x1, int y1,
                                int x2, int y2);
  // Leftmost and rightmost ink columns of a glyph drawn at x 0.
  std::pair<int, int> InkColumns(std::string_view letter);

  TestHost host;
  kit::Kit kit{host};
  game::GameState g;
};

}  // namespace living_test
