// The window's title for each program, with the level set played.
#include <gtest/gtest.h>

#include "platform/hosts/sdl/program_window.h"

namespace {

TEST(ProgramWindow, TheTitleNamesTheProgramAndTheSet) {
  const struct {
    const char* program;
    const char* set;
    const char* title;
  } cases[] = {
      {"voltrane", "", "Voltrane"},
      {"ROUTINES\\voltrane.exe", "spring", "Voltrane \u2014 spring"},
      {"voledit", "", "Voltrane level editor"},
      {"voledit", "spring", "Voltrane level editor \u2014 spring"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kit::WindowTitle(kit::WindowFor(c.program), c.set), c.title) << c.program;
}

}  // namespace
