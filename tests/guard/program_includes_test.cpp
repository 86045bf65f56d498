// What the programs' sources include: the kit's header, the shared types,
// common/, their own folder and standard headers. The guard is forced into
// them by the build, so they need no directive but #include and #pragma once,
// and none may undo the guard (#undef, #define, _Pragma).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each name serves twice: as the folder to search below the source directory, and as the prefix of
// the headers its sources may include.
constexpr const char* kProgramFolders[] = {"game", "menu", "editor", "intro", "common"};

// Takes a trailing carriage return off as well, so lines with CRLF ends are judged like the
// others. The result points into text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// A standard header is a bare lower-case name: <vector>, <cstdio>.
bool StandardHeader(std::string_view name) {
  // Refuses <>. Below, a dot, slash, digit or capital is enough to refuse a name, which keeps out
  // <unistd.h> and <SDL2/SDL.h>.
  if (name.empty()) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
  return true;
}

bool AllowedInclude(std::string_view target, std::string_view folder) {
  if (target.size() >= 2 && target.front() == '<' && target.back() == '>')
    return StandardHeader(target.substr(1, target.size() - 2));
  // Neither bracketed nor quoted, such as a macro's name. The size test comes first because front
  // and back need a character to read.
  if (target.size() < 2 || target.front() != '"' || target.back() != '"') return false;
  const std::string_view path = target.substr(1, target.size() - 2);
  // The slash makes the whole folder name count: "game/" does not match a path that begins with
  // "games/".
  const std::string own = std::string(folder) + "/";
  return path == "platform/kit/kit.h" || path == "platform/types.h" ||
         path.starts_with("common/") || path.starts_with(own);
}

bool AllowedLine(std::string_view line, std::string_view folder) {
  // Searched for in the whole line, before anything is trimmed, because this operator needs no #
  // and can stand after other code. A mention in a comment is refused too.
  if (line.find("_Pragma") != std::string_view::npos) return false;
  line = Trimmed(line);
  if (!line.starts_with('#')) return true;
  // Trimmed again because blanks may follow the #: "  #  include <vector>" becomes "include
  // <vector>".
  const std::string_view directive = Trimmed(line.substr(1));
  // Compared exactly, so even a comment after it makes the line a wrong one.
  if (directive == "pragma once") return true;
  if (!directive.starts_with("include")) return false;
  // Skips the 7 letters of "include". From "include_next <vector>" this leaves "_next <vector>",
  // which AllowedInclude refuses.
  std::string_view target = Trimmed(directive.substr(7));
  // The comment has to go first, since AllowedInclude looks for the closing quote or bracket at
  // the very end.
  if (const size_t comment = target.find("//"); comment != std::string_view::npos)
    target = Trimmed(target.substr(0, comment));
  return AllowedInclude(target, folder);
}

// "file:line: text" for each line a source of folder must not have.
std::vector<std::string> WrongLines(std::string_view text, std::string_view folder,
                                    const std::string& name) {
  std::vector<std::string> wrong;
  std::istringstream in{std::string(text)};
  std::string line;
  // Counts from 1 and includes blank lines, so the number matches an editor's.
  for (int number = 1; std::getline(in, line); ++number)
    if (!AllowedLine(line, folder))
      wrong.push_back(name + ":" + std::to_string(number) + ": " + line);
  return wrong;
}

std::string SourceDir() {
  const char* dir = std::getenv("VOLTRANE_SOURCE_DIR");
  return dir ? dir : ".";
}

TEST(ProgramIncludes, OnlyTheKitTheSharedTypesCommonAndTheirOwnFolder) {
  int sources = 0;
  for (const char* folder : kProgramFolders) {
    // A folder that does not exist makes the iterator throw, which fails the test instead of
    // passing over it.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SourceDir()) / folder)) {
      const fs::path& path = entry.path();
      if (path.extension() != ".cpp" && path.extension() != ".h") continue;
      std::ifstream in(path);
      std::ostringstream text;
      text << in.rdbuf();
      ++sources;
      // Comparing with an empty list prints the wrong lines themselves, and the test goes on to
      // the next source.
      EXPECT_EQ(WrongLines(text.str(), folder, path.string()), std::vector<std::string>{});
    }
  }
  // Without this, folders holding no sources would let the test pass with nothing checked.
  EXPECT_GT(sources, 0) << "no program sources below " << SourceDir();
}

TEST(ProgramIncludes, EachWrongLineIsFound) {
  const struct {
    const char* line;
    bool allowed;
  } cases[] = {
      {"#include \"platform/kit/kit.h\"", true},
      {"#include \"platform/types.h\"  // kit::Layer", true},
      {"#include \"common/level_file.h\"", true},
      {"#include \"game/game_state.h\"", true},
      {"  #  include <vector>", true},
      {"#pragma once", true},
      {"int x = 1;  // #include \"platform/host/host.h\" in a comment", true},
      {"#include \"platform/host/host.h\"", false},
      {"#include \"platform/kit/kit_access.h\"", false},
      {"#include \"platform/kit/draw_state.h\"", false},
      {"#include \"menu/menu.h\"", false},  // another program's folder
      {"#include \"kit.h\"", false},
      {"#include <SDL2/SDL.h>", false},
      {"#include <unistd.h>", false},
      {"#include VOLTRANE_HEADER", false},
      {"#undef exit", false},
      {"#define quit exit", false},
      {"#if 1", false},
      {"#pragma GCC system_header", false},
      {"_Pragma(\"push_macro(\\\"exit\\\")\")", false},
  };
  // Every case is judged as a line of a source in game, which is why "game/game_state.h" is
  // allowed and "menu/menu.h" is not.
  for (const auto& c : cases) EXPECT_EQ(AllowedLine(c.line, "game"), c.allowed) << c.line;
  EXPECT_EQ(WrongLines("#pragma once\n\n#include <vector>\n#undef time\n", "game", "a.h"),
            std::vector<std::string>{"a.h:4: #undef time"});
}

}  // namespace
