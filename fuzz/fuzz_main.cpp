// libFuzzer's entry: the target named by FUZZ_ENTRY (see entries.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FUZZ_ENTRY(fuzz::Input(data, size));
  return 0;
}
