// What the window is for each program: its title, and what closing it does.
#pragma once

#include <string>
#include <string_view>

namespace kit {

struct ProgramWindow {
  const char* title = "Voltrane";
  // Closing the window types Escape, with which the program saves its work
  // and ends, rather than ending the run where it is.
  bool closeTypesEscape = false;
};

ProgramWindow WindowFor(std::string_view program);
// "Voltrane", or "Voltrane — NAME" with the level set NAME.
std::string WindowTitle(const ProgramWindow& window, std::string_view setName);

}  // namespace kit
