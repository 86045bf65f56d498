// The programs reach the machine only through the kit: no SDL, no C clock or
// random generator, no file streams of C, no threads of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The code without comments and string literals, so that prose such as
// "the time (12 s)" in a comment is no match.
std::string CodeOnly(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Each branch leaves i on the last character it used up, and the loop's own step moves past it.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
      // The loop above swallowed the line's end, so it is put back to keep the next line's code
      // apart from this one's.
      out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      // end + 1 is the closing slash. A comment that is never closed drops the rest of the text.
      i = end == std::string::npos ? text.size() : end + 1;
      // The space keeps the words on either side of the comment from joining into one.
      out += ' ';
    } else if (text[i] == '"' && !(i > 0 && text[i - 1] == '\'')) {
      // A quote right after an apostrophe is taken for a character literal and never gets here.
      // Inside the string a backslash skips two characters, so an escaped quote does not end it.
      ++i;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      out += "\"\"";
    } else {
      out += text[i];
    }
  }
  return out;
}

struct Rule {
  const char* what;
  std::regex pattern;
};

std::vector<std::string> Violations(const std::string& code, const std::string& name) {
  // Static, so the patterns are compiled once and not for each file. The class before a name
  // refuses word characters, dots, > and colons: kit.time( and my_rand( do not match, while
  // std::time( does through its own optional prefix.
  static const Rule rules[] = {
      {"an SDL header", std::regex(R"(#\s*include\s*[<"]SDL)")},
      {"rand(", std::regex(R"((^|[^\w.>:])(std::)?s?rand\s*\()")},
      {"time(", std::regex(R"((^|[^\w.>:])(std::)?time\s*\()")},
      {"fopen(", std::regex(R"((^|[^\w.>:])(std::)?fopen\s*\()")},
      {"std::thread", std::regex(R"(std::thread\b)")},
  };
  std::vector<std::string> found;
  // A rule is reported at most once per text, however often it is broken.
  for (const Rule& rule : rules)
    if (std::regex_search(code, rule.pattern)) found.push_back(name + ": " + rule.what);
  return found;
}

TEST(SourceRules, TheRuleCatchesWhatItShould) {
  // A count of exactly one also shows that no second rule fires on the same line.
  EXPECT_EQ(Violations(CodeOnly("#include <SDL.h>\n"), "x").size(), 1u);
  EXPECT_EQ(Violations(CodeOnly("int a = rand();"), "x").size(), 1u);
  EXPECT_EQ(Violations(CodeOnly("x = std::time(nullptr);"), "x").size(), 1u);
  EXPECT_EQ(Violations(CodeOnly("FILE* f = fopen(p, \"r\");"), "x").size(), 1u);
  EXPECT_EQ(Violations(CodeOnly("std::thread t(f);"), "x").size(), 1u);
  // Names that merely contain the words, and prose, are fine.
  EXPECT_TRUE(Violations(CodeOnly("kit.ClockTime(); LaunchTime(); operand(1); my_rand(2);\n"
                                  "// wait some time (3 s) and rand() here\n"
                                  "const char* s = \"time(\";"),
                         "x")
                  .empty());
}

TEST(SourceRules, ProgramsUseOnlyTheKit) {
  const char* source = std::getenv("VOLTRANE_SOURCE_DIR");
  // Stops the test here, because a path cannot be built from a null pointer.
  ASSERT_NE(source, nullptr) << "VOLTRANE_SOURCE_DIR not set";
  std::vector<std::string> found;
  int files = 0;
  for (const char* dir : {"game", "menu", "editor", "intro"}) {
    const fs::path folder = fs::path(source) / dir;
    // A program folder that is absent is skipped; the count of files below catches the case where
    // none was read at all.
    if (!fs::exists(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      ++files;
      for (std::string& v : Violations(CodeOnly(text.str()), entry.path().string()))
        found.push_back(std::move(v));
    }
  }
  EXPECT_GT(files, 0);
  // One failure for each violation, so a single run lists them all.
  for (const std::string& v : found) ADD_FAILURE() << v;
}

}  // namespace
