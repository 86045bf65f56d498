// Where the recorder writes its demo: a file on this machine (DemoFileSink),
// or any storage a host has that keeps text.
#pragma once

#include <string>
#include <string_view>

namespace kit {

class DemoSink {
 public:
  virtual ~DemoSink() = default;

  // Appends text to the demo. False, with why, when it could not: the
  // recorder then writes no more.
  virtual bool Write(std::string_view text, std::string& reason) = 0;
  // The run is over and the demo is whole. False, with why, when it cannot
  // be kept where it was asked for.
  virtual bool Finish(std::string& reason) = 0;
};

}  // namespace kit
