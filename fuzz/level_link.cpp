// A level link from outside: the page's address fragment, or the level
// tool's argument. What it reads is bricks, and written again it is the
// same text.
#include "common/level_link.h"

#include "fuzz/entries.h"

namespace fuzz {

void LevelLink(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  level_file::Field field{};
  if (level_link::Decode(text, field)) return;  // refused, with its reason
  const std::optional<std::string> written = level_link::Encode(field);
  Require(written.has_value(), "level_link", "a link reads as bricks 0..7");
  const size_t prefix = text.find(level_link::kFragmentPrefix);
  const std::string_view read = prefix == std::string_view::npos
                                    ? text
                                    : text.substr(prefix + level_link::kFragmentPrefix.size());
  Require(*written == read, "level_link", "a link read is written again as it was");
}

}  // namespace fuzz
