#include "apps/programs.h"

int main() { return kit::LaunchFromEnvironment("voledit", EditorPrograms()); }
