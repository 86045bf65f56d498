// A font file, and text drawn in it: every character in every style at once
// across the layer's top-left edge, a line centred across its bottom edge,
// and a word cut by a small clip box.
#include <algorithm>
#include <string>

#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "platform/formats/font_reader.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"

namespace fuzz {

void Font(Input input) {
  auto [host, kit] = StartSession(1, 0);
  host.PutFile("DATA\\fuzz.fnt", input);
  // Any file loads: it replaces the built-in font's bytes as far as it goes.
  Require(kit.LoadFont("DATA\\fuzz.fnt") == 0, "font", "a font file of any length loads");
  const kit::FontData& font = kit::KitAccess::Draw(kit).font;
  const kit::FontData& builtin = kit::BuiltinFont();
  const size_t held = std::min(input.size(), font.size());
  Require(std::equal(input.begin(), input.begin() + held, font.begin()) &&
              std::equal(builtin.begin() + held, builtin.end(), font.begin() + held),
          "font", "the file's bytes replace the font's first bytes, and no others");

  std::string every;
  for (int c = 1; c <= 255; ++c) every += static_cast<char>(c);
  constexpr int kAllStyles =
      kit::kTextBackground | kit::kTextBold | kit::kTextItalic | kit::kTextUnderline;
  kit.DrawText(1, every, -6, -5, 15, kAllStyles);
  kit.DrawText(1, "Your score - 1234", kit::kCentreText, kit::kScreenHeight - 3, 15, 0);
  kit.SetClipBox(100, 20, 140, 26);
  kit.DrawText(1, "Lives", 95, 22, 15, kit::kTextCurrentStyle);
}

}  // namespace fuzz
