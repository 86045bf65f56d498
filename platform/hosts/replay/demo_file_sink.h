// A demo recorded into a file on this machine. Over a file (or where none is
// yet) the demo is written beside it, as NAME.partial, and renamed over it
// when the run ends: a recording that fails or is killed leaves the old demo
// at NAME as it was, and what was recorded under NAME.partial. Anything else
// at NAME (a device, a pipe) is written straight.
#pragma once

#include <string>
#include <string_view>

#include "platform/hosts/replay/demo_sink.h"

namespace kit {

inline constexpr std::string_view kPartialDemoSuffix = ".partial";

class DemoFileSink : public DemoSink {
 public:
  DemoFileSink() = default;
  ~DemoFileSink() override;
  DemoFileSink(const DemoFileSink&) = delete;
  DemoFileSink& operator=(const DemoFileSink&) = delete;

  // False, with the system's reason, when the file cannot be made.
  bool Open(const std::string& path, std::string& reason);
  // Written at path itself, for a new file of this run's alone (the page
  // names each run's demo afresh): there is no old demo to keep.
  bool OpenStraight(const std::string& path, std::string& reason);

  bool Write(std::string_view text, std::string& reason) override;
  // Renames NAME.partial over NAME, unless a write failed.
  bool Finish(std::string& reason) override;

 private:
  bool OpenFile(const std::string& file, std::string& reason);

  int fd_ = -1;
  std::string path_;
  std::string partial_;  // "" when written straight
  bool failed_ = false;
};

}  // namespace kit
