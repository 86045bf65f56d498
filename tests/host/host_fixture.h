// A kit on a free-running headless host, for tests that call kit operations
// directly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/kit.h"

namespace host_test {

inline kit::HeadlessOptions Options(const std::string& script = "",
                                    const std::string& clock = "12:00:00") {
  kit::HeadlessOptions o;
  o.script = script;
  o.clock = clock;
  return o;
}

class KitOnHeadless : public ::testing::Test {
 protected:
  explicit KitOnHeadless(const kit::HeadlessOptions& options = Options())
      : host(options), kit(host) {
    // A fatal ASSERT_ returns from its function, which a constructor does not allow, so a failed
    // setup is recorded and the test body still runs.
    EXPECT_EQ(host.SetupError(), "");
    EXPECT_EQ(kit.KitStart(10, 12, 0), 0);
  }
  void Script(const std::string& text) {
    std::string error;
    // A refused script ends only this helper; the calling test goes on.
    ASSERT_TRUE(host.AppendScript(text, &error)) << error;
  }

  // Declared before kit, whose constructor takes it: members are built in this order and destroyed
  // in reverse.
  kit::HeadlessHost host;
  kit::Kit kit;
};

}  // namespace host_test
