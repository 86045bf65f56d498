/*
 * Ends the process on a broken rule, so libFuzzer records the input.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/entries.h"

namespace fuzz {

void Require(bool ok, const char* target, const char* rule) {
  if (ok) return;
  std::fprintf(stderr, "fuzz %s: broken rule: %s\n", target, rule);
  std::abort();
}

}  // namespace fuzz
