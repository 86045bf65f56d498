// start, menu and voltrane: one launcher, built once per first program.
#include "apps/programs.h"

int main() { return kit::LaunchFromEnvironment(FIRST_PROGRAM, ChainPrograms()); }
