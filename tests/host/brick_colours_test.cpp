// The brick colours as the window and the page show them with
// safe-brick-colours on: every pair stays apart in a standard simulation of
// the three kinds of dichromacy (Machado, Oliveira and Fernandes 2009,
// severity 1.0), measured as CIE76 colour differences in CIELAB.
#include "platform/host/brick_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "platform/hosts/headless/headless.h"
#include "platform/host/screen_scaler.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

struct Vision {
  const char* name;
  Matrix simulation;  // on linear RGB
};

const Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// Colours told apart at a glance, in the thin rings of a brick 16 pixels
// wide: a CIE76 difference of 2.3 is the least an eye notices side by side,
// and 12 (five times that) is where two colours read as different colours
// rather than as shades of one. The originals fall to 3.1 (green against
// yellow in protanopia); the safe set keeps above 15.
constexpr double kLeastDifference = 12;

double Linear(uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double LabF(double t) {
  constexpr double d = 6.0 / 29;
  return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
}

// sRGB (D65) as seen with vision, in CIELAB.
Lab SeenAs(const kit::Rgb& rgb, const Vision& vision) {
  std::array<double, 3> l{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) l[i] += vision.simulation[i][j] * Linear(rgb[j]);
    l[i] = std::clamp(l[i], 0.0, 1.0);
  }
  const double x = 0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2];
  const double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
  const double z = 0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2];
  const double fx = LabF(x / 0.95047), fy = LabF(y), fz = LabF(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Difference(const Lab& a, const Lab& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

std::string GameDir() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  return dir != nullptr ? dir : "";
}

// The palette a program shows after the script, as the real program sets it.
kit::Palette ShownPalette(const char* program, const std::string& script) {
  kit::HeadlessOptions options;
  options.root = GameDir();
  options.script = script + "shot s.png\n";
  const kit::HeadlessResult run =
      kit::RunHeadless(program, program == std::string("voledit") ? EditorPrograms()
                                                                  : ChainPrograms(),
                       options);
  const auto shot = run.shots.find("s.png");
  EXPECT_NE(shot, run.shots.end()) << program << ": " << run.errorOut;
  return shot != run.shots.end() ? shot->second.palette : kit::Palette{};
}

// The least difference between two brick colours of one shade (the six, the
// grey unbreakable one, and the field's black and dark green behind them)
// seen with vision; which two in worst.
double LeastDifference(const std::array<kit::Rgb, 256>& shown, const Vision& vision,
                       std::string& worst) {
  constexpr int kFieldGreen = 38;
  double least = 1e9;
  for (int shade = 0; shade < 5; ++shade) {
    std::vector<int> entries;
    for (int kind = 0; kind < 7; ++kind) entries.push_back(1 + 5 * kind + shade);
    entries.push_back(0);
    entries.push_back(kFieldGreen);
    for (size_t i = 0; i < entries.size(); ++i) {
      for (size_t j = i + 1; j < entries.size(); ++j) {
        if (i >= 7 && j >= 7) continue;  // the field against itself
        const double d = Difference(SeenAs(shown[entries[i]], vision),
                                    SeenAs(shown[entries[j]], vision));
        if (d < least) {
          least = d;
          worst = "entries " + std::to_string(entries[i]) + " and " + std::to_string(entries[j]);
        }
      }
    }
  }
  return least;
}

TEST(BrickColours, EveryPairStaysApartInEveryColourBlindnessAtEveryShade) {
  const kit::Palette game = ShownPalette("voltrane", "wait 3s\n");
  std::array<kit::Rgb, 256> safe{}, original{};
  kit::ShownColours(game, true, safe);
  kit::ShownColours(game, false, original);
  for (const Vision& vision : kVisions) {
    std::string worst;
    EXPECT_GE(LeastDifference(safe, vision, worst), kLeastDifference) << vision.name << ", " << worst;
  }
  // The fault it mends: the game's own colours run together for some.
  std::string worst;
  EXPECT_LT(LeastDifference(original, kVisions[1], worst), kLeastDifference / 2) << worst;
  EXPECT_GE(LeastDifference(original, kVisions[0], worst), kLeastDifference) << worst;
}

// Only what shows changes, only in the game and the editor, and fades keep
// their course: an entry at a fraction of its ramp's brightness shows the
// safe colour at that fraction.
TEST(BrickColours, OnlyThePaletteOfTheBricksShowsOtherwise) {
  const kit::Palette editor = ShownPalette("voledit", "wait 1s\ntype n\nwait 2s\n");
  const kit::Palette menu = ShownPalette("menu", "wait 3s\n");
  std::array<kit::Rgb, 256> safe{}, original{};
  kit::ShownColours(editor, true, safe);
  kit::ShownColours(editor, false, original);
  EXPECT_EQ(safe[5], kit::kSafeBrickColours[0]) << "the editor's red at full shade";
  EXPECT_EQ(safe[30], kit::kSafeBrickColours[5]);
  for (int i = 0; i < 256; ++i) {
    if (i >= 1 && i <= 30) continue;
    EXPECT_EQ(safe[i], original[i]) << "entry " << i << " is no brick's";
  }
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(original[i][c], kit::WidenComponent(editor[i * 3 + c])) << i;
  kit::ShownColours(menu, true, safe);
  kit::ShownColours(menu, false, original);
  EXPECT_EQ(safe, original) << "the menu's colours are its own";

  // A fade on its way from black: every component of a ramp at one level.
  kit::Palette fading = editor;
  for (int i = 1; i <= 30; ++i)
    for (int c = 0; c < 3; ++c) fading[i * 3 + c] = fading[i * 3 + c] != 0 ? 21 : 0;
  kit::ShownColours(fading, true, safe);
  EXPECT_EQ(safe[3], (kit::Rgb{72, 41, 14})) << "a third of the safe orange";
  // One entry that is no ramp's: the palette is someone else's, shown as it is.
  fading[7 * 3 + 0] = 5;
  kit::ShownColours(fading, true, safe);
  kit::ShownColours(fading, false, original);
  EXPECT_EQ(safe, original);
}

}  // namespace
