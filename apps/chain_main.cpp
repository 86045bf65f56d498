// start, menu and voltrane: one launcher, built once per first program.
#include "apps/programs.h"

int main(int argc, char** argv) {
  return kit::LaunchFromEnvironment(ProgramCommand(FIRST_PROGRAM), FIRST_PROGRAM, ChainPrograms(),
                                    argc, argv);
}
