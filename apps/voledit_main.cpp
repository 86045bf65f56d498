/*
 * Launches the level editor from a table that holds no other program.
 */
#include "apps/programs.h"

int main(int argc, char** argv) {
  return kit::LaunchFromEnvironment(ProgramCommand("voledit"), "voledit", EditorPrograms(), argc,
                                    argv);
}
