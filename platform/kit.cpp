#include "platform/kit.h"

namespace kit {

Kit::Kit(Host& host) : host_(host) {}
Kit::~Kit() = default;

}  // namespace kit
