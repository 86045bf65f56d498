// voltrane-levels: the level tool for players and level makers (see kUsage).
#include <iostream>
#include <string>
#include <vector>

#include "tools/levels/commands.h"
#include "tools/levels/level_files.h"

namespace {

// Goes to standard output with status 0 when asked for, and to the error stream with status 2 when
// no command is given. Its command words and statuses are kept in step with Run and ToolError by
// hand.
constexpr const char* kUsage = R"(usage: voltrane-levels COMMAND ARGUMENTS

Shows, makes, checks, draws and shares Voltrane's level files: the editor's
level.dat and the game's DATA/LEVELS/vol1.dat to vol20.dat.

  show FILE        the level's grid as text: 16 lines of 12 digits, row 1 at
                   the top; 0 is empty, 1 to 6 a brick that takes that many
                   hits, 7 a grey brick that never breaks
  make TEXT OUT    the grid in the text file TEXT, as show prints it (blank
                   lines and lines that start with ';' are left out), to the
                   level file OUT
  check FILE...    whether each file is a level file as the editor writes it
                   and its level can be finished: every brick 1 to 6 can be
                   reached by the ball from the open field below the grid,
                   through cells that are not 7 (up, down, left and right;
                   bricks on the way are broken first). Prints a line for each
                   fault, then the hits the level needs, its values out of
                   0..7 and its bricks out of reach
  png FILE OUT     a PNG picture of the level's play field as the game draws it
  sheet DIR OUT    a PNG picture of a set: DIR's vol1.dat to vol20.dat, five to
                   a row (missing ones are left empty)
  link FILE        prints the level's link, #level= and 98 characters, which
                   the game's web page opens: ADDRESS#level=...
  link LINK OUT    writes the level of a link to the level file OUT; LINK is
                   the 98 characters, #level=... or a whole address (quote it:
                   the shell takes a word that starts with # as a comment)
  --help           this text

Exit status: 0 done; 1 check found a fault, or OUT could not be written;
2 bad usage, or a file or link that cannot be read: the message names it and
says what is wrong.
)";

// Only check picks its own status. The other commands return nothing, so coming back from one
// means success and 0, while a failure passes through here as a ToolError.
int Run(const std::string& command, levels::Arguments args) {
  if (command == "check") return levels::Check(args, std::cout, std::cerr);
  if (command == "show") {
    levels::Show(args, std::cout);
  } else if (command == "make") {
    levels::Make(args);
  } else if (command == "png") {
    levels::Picture(args);
  } else if (command == "sheet") {
    levels::Sheet(args);
  } else if (command == "link") {
    levels::Link(args, std::cout);
  } else {
    throw levels::ToolError(levels::kBadInput,
                            "unknown command '" + command + "' (see voltrane-levels --help)");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // Help is recognised only as the sole word. With more words after it, --help reaches Run and is
  // refused as an unknown command.
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h" || words[0] == "help")) {
    std::cout << kUsage;
    return 0;
  }
  if (words.empty()) {
    std::cerr << kUsage;
    return levels::kBadInput;
  }
  try {
    // The span points into words without copying, so words must outlive the call. subspan(1) needs
    // at least one word, which the empty test above ensures; a command without arguments gets an
    // empty span.
    const int status = Run(words[0], levels::Arguments(words).subspan(1));
    // Output may still sit in the stream's buffer, so it is flushed before the stream is tested.
    // Otherwise a full disk or closed pipe could go unseen behind status 0. A failed write
    // replaces whatever status the command returned, even a 2 from check.
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "voltrane-levels: the output could not be written\n";
      return levels::kFailed;
    }
    return status;
  } catch (const levels::ToolError& error) {
    std::cerr << "voltrane-levels: " << error.what() << '\n';
    return error.status;
  }
}
