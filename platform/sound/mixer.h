// Sound slots, voices and the mixer. Host-independent: the host pulls mixed
// samples on demand.
#pragma once

namespace kit {

class Mixer {
 public:
};

}  // namespace kit
