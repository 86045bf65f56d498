// A font file, and text drawn in it: every character in every style at once
// across the layer's top-left edge, a line centred across its bottom edge,
// and a word cut by a small clip box.
#include <string>

#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "platform/kit/kit.h"

namespace fuzz {

void Font(Input input) {
  auto [host, kit] = StartSession(1, 0);
  host.PutFile("DATA\\fuzz.fnt", input);
  if (kit.LoadFont("DATA\\fuzz.fnt") != 0) return;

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
