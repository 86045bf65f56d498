#include "platform/files/program_path.h"

#include <cctype>

namespace kit {

namespace {
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

std::string ProgramNameFromPath(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string name;
  for (char c : file) name += Lower(c);
  if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
  // A name that could step out of ROUTINES is no program of the game.
  if (name == "." || name == ".." || name == ".exe") name.clear();
  return name;
}

bool SameProgramName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace kit
