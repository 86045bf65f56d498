/*
 * Prepares a running game on the headless kit and gives the tests their means of setting bricks,
 * counting sounds and comparing pixels. SetUp starts the kit and graphics mode before it builds
 * the graphics and loads a level, then empties the field and the event log, so a test sees just
 * its own bricks and sounds. Expected text is drawn alone on the scratch layer and compared as a
 * rectangle of pixels, which checks wording, colour and place together.
 */
#include "living_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace living_test {

std::string LivingTest::BuiltGame() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  return dir != nullptr ? dir : ".";
}

void LivingTest::SetUp() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  if (dir == nullptr || !std::filesystem::exists(std::filesystem::path(dir) / "DATA"))
    GTEST_SKIP() << "VOLTRANE_TEST_GAME_DIR does not name a built game folder";
  ASSERT_EQ(kit.KitStart(10, 12, 0), 0);
  kit.EnterGraphicsMode();
  kit.InstallFrameTimer(140);
  // The game ends by throwing ProgramExit. Caught here, it becomes a failure that carries the
  // kit's error text.
  try {
    game::BuildGraphics(kit, g);
    game::LoadLevel(kit, g);
  } catch (const kit::ProgramExit& exit) {
    FAIL() << "the game stopped at start-up: " << kit::KitErrorText(kit.LastError()) << " "
           << exit.status << " " << host.Result().errorOut;
  }
  SetField({});
  ClearEvents();
}

void LivingTest::SetField(std::initializer_list<Cell> cells) {
  // Cells not listed become empty, and a cell listed twice keeps its last value. The drawing
  // follows, since the layers don't change with the array.
  g.brickField = {};
  for (const Cell& c : cells) {
    g.brickField[level_file::CellIndex(c.column, c.row)] = static_cast<int16_t>(c.value);
  }
  game::DrawBrickField(kit, g);
  game::DrawStatusPanel(kit, g);
}

namespace {
// Log lines are "T kind detail", T in virtual milliseconds.
std::string_view WithoutTime(std::string_view line) {
  const size_t space = line.find(' ');
  // "120 sound 3 2" becomes "sound 3 2"; a line without a space becomes empty and matches nothing.
  return space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
}
}  // namespace

int LivingTest::Sounds(int slot, int voice) {
  const std::string wanted = "sound " + std::to_string(slot) + " " + std::to_string(voice);
  int n = 0;
  // The whole rest of the line must match, so slot 1 doesn't also count slot 11.
  for (const std::string& e : host.Result().log) n += WithoutTime(e) == wanted;
  return n;
}

int LivingTest::AllSounds() {
  int n = 0;
  for (const std::string& e : host.Result().log) n += WithoutTime(e).starts_with("sound ");
  return n;
}

std::vector<uint8_t> LivingTest::Area(int layer, int x1, int y1, int x2, int y2) const {
  std::vector<uint8_t> out;
  const kit::Layer& l = kit.LayerData(layer);
  // Both corners are included, so the result holds (x2 - x1 + 1) * (y2 - y1 + 1) pixels, row by
  // row.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(l[y * kit::kScreenWidth + x]);
  return out;
}

std::vector<uint8_t> LivingTest::TextArea(std::string_view text, int x, int y, int colour, int x1,
                                          int y1, int x2, int y2) {
  kit.ClearLayer(kScratch);
  if (!text.empty()) kit.DrawText(kScratch, text, x, y, colour, kit::kTextCurrentStyle);
  return Area(kScratch, x1, y1, x2, y2);
}

std::vector<uint8_t> LivingTest::MessageBox(int layer) const {
  return Area(layer, game::kMessageX, game::kMessageY, game::kMessageRight, game::kMessageBottom);
}

std::vector<uint8_t> LivingTest::MessageText(std::string_view text, int colour) {
  return TextArea(text, game::kMessageX, game::kMessageY, colour, game::kMessageX, game::kMessageY,
                  game::kMessageRight, game::kMessageBottom);
}

std::pair<int, int> LivingTest::InkColumns(std::string_view letter) {
  kit.ClearLayer(kScratch);
  kit.DrawText(kScratch, letter, 0, 0, 1, kit::kTextCurrentStyle);
  int first = -1, last = -1;
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 8; ++y)
      if (kit.GetPixel(kScratch, x, y) != 0) {
        if (first < 0) first = x;
        last = x;
      }
  // A blank glyph gives {-1, -1}.
  return {first, last};
}

}  // namespace living_test
