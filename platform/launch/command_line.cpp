/*
 * Turns the arguments into pairs of setting name and text, and writes the --help text; both work
 * from the rows of the setting table. ParseCommandLine checks only that a name has a row and that
 * a value is present, and ReadSettings later judges the texts. Usage appends to one string:
 * AddSettings words each row, AddFlag places it in two columns, and AddFolded wraps the help.
 */
#include "platform/launch/command_line.h"

#include "platform/host/quoted_text.h"
#include "platform/launch/setting_table.h"

namespace kit {

namespace {

// With the indent of two and a gap of at least two, a flag of up to 24 characters shares its line
// with the help.
constexpr size_t kHelpColumn = 28;
constexpr size_t kLineWidth = 79;

// text folded to the line width, each line after the first indented.
void AddFolded(std::string& out, std::string_view text, size_t indent) {
  // The caller has already filled the line up to indent. While column equals indent the line holds
  // no word yet, so a word too long for any line is put there whole instead of leaving a blank
  // line.
  size_t column = indent;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // The 1 is the joining space: at column 70 a word of 8 ends at 79 and stays, one of 9 moves
    // down.
    if (column > indent && column + 1 + word.size() > kLineWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
    } else if (column > indent) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
  }
  out += '\n';
}

void AddFlag(std::string& out, std::string_view flag, std::string_view help) {
  const size_t start = out.size();
  out += "  ";
  out += flag;
  const size_t width = out.size() - start;
  // "--save-settings" makes a width of 17 and gets 11 spaces; a longer flag than fits pushes its
  // help to the next line, in the same column.
  if (width + 2 > kHelpColumn) {
    out += '\n';
    out.append(kHelpColumn, ' ');
  } else {
    out.append(kHelpColumn - width, ' ');
  }
  AddFolded(out, help, kHelpColumn);
}

void AddSettings(std::string& out, bool inFile) {
  for (const SettingRow& row : SettingTable()) {
    if (((row.places & kInFile) != 0) != inFile) continue;
    std::string flag = "--" + std::string(row.name);
    // A switch shows its value with "=" because the parser never takes the following argument for
    // one.
    flag += row.IsSwitch() ? "[=on|off]" : " " + std::string(row.value);
    std::string help(row.help);
    if (!row.fallback.empty()) help += " (default " + std::string(row.fallback) + ")";
    AddFlag(out, flag, help);
  }
}

}  // namespace

bool ParseCommandLine(std::span<const char* const> arguments, CommandLine& line,
                      std::string& error) {
  line = {};
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Parsing goes on after this, so a wrong argument later on still fails the whole line and the
    // help is not reached.
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      continue;
    }
    if (argument == "--version") {
      line.version = true;
      continue;
    }
    if (argument == "--save-settings") {
      line.saveSettings = true;
      continue;
    }
    if (argument.substr(0, 2) != "--") {
      error = argument.substr(0, 1) == "-"
                  ? "unknown option " + Quoted(argument)
                  : "unexpected argument " + Quoted(argument) +
                        " (settings are given as --name value)";
      return false;
    }
    const size_t equals = argument.find('=');
    // equals counts from the start of the argument, dashes included: in "--volume=80" it is 8, so
    // the name is 6 long.
    const std::string name(argument.substr(2, equals == std::string_view::npos ? argument.npos
                                                                              : equals - 2));
    const SettingRow* row = FindSetting(name);
    if (row == nullptr) {
      error = "unknown option " + Quoted("--" + name);
      return false;
    }
    // Only the first "=" splits, so a value may contain more of them; "--name=" passes on an empty
    // text.
    if (equals != std::string_view::npos) {
      line.flags.emplace_back(name, std::string(argument.substr(equals + 1)));
    } else if (row->IsSwitch()) {
      line.flags.emplace_back(name, "on");
    } else if (i + 1 < arguments.size()) {
      // Stepping i here keeps the loop from reading the value as an argument of its own. The value
      // is taken even if it starts with dashes.
      line.flags.emplace_back(name, arguments[++i]);
    } else {
      error = "--" + name + " needs a value: " + std::string(row->allowed);
      return false;
    }
  }
  return true;
}

std::string Usage(std::string_view command, std::string_view does) {
  std::string out = "Usage: " + std::string(command) + " [OPTION]...\n";
  AddFolded(out, does, 0);
  out += "\n";
  AddFolded(out,
            "Each setting is a flag, a variable of the environment and a line of the settings "
            "file, under one name: --volume 80, VOLTRANE_VOLUME=80, \"volume = 80\". A flag "
            "wins over the environment, and the environment over the file. A switch is on or "
            "off (or 1/0, yes/no, true/false); a switch given as a flag alone is on.",
            0);
  out += "\nThe player's settings (flags, environment and the settings file):\n";
  AddSettings(out, true);
  out += "\nSettings of one run (flags and environment only):\n";
  // These are the rows without kInFile, which ReadSettings refuses in the settings file.
  AddSettings(out, false);
  out += "\nOther options:\n";
  AddFlag(out, "--save-settings",
          "write the player's settings as the file, the environment and the other flags "
          "give them to the settings file, with a comment on each, and end without starting");
  AddFlag(out, "-h, --help", "show this text, and end");
  AddFlag(out, "--version", "show the version, and end");
  out += "\n";
  // The paths and status numbers are plain text here, so a change to them in the launch code has
  // to be repeated in this paragraph.
  AddFolded(out,
            "The settings file is $XDG_CONFIG_HOME/voltrane/voltrane.cfg, by default "
            "~/.config/voltrane/voltrane.cfg. Exit status: 0 when the game ends or its window "
            "is closed, 1 after a fatal message or without a display, 2 for a bad flag, "
            "setting or script, 3 for a replay that diverged.",
            0);
  return out;
}

}  // namespace kit
