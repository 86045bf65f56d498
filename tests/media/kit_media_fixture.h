// A kit on the headless host over a scratch game folder, for the tests of
// the kit's sound and picture operations.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/kit.h"
#include "tools/formats/byte_sink.h"

namespace media_test {

class KitFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(""); }
  void TearDown() override {
    kit_.reset();
    host_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // A fresh host and kit (2 layers, 4 sound slots) running script.
  void Start(const std::string& script) {
    kit_.reset();
    host_.reset();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            (std::string("voltrane_media_") + test->test_suite_name() + "_" + test->name());
    std::filesystem::create_directories(root_ / "DATA");
    kit::HeadlessOptions options;
    options.root = root_.string();
    options.script = script;
    host_ = std::make_unique<kit::HeadlessHost>(options);
    ASSERT_EQ(host_->SetupError(), "");
    kit_ = std::make_unique<kit::Kit>(*host_);
    ASSERT_EQ(kit_->KitStart(2, 4, 0), 0);
  }

  // Writes DATA/name; the kit reads it as "DATA\\name".
  std::string Put(const std::string& name, std::span<const uint8_t> bytes) {
    EXPECT_TRUE(formats::WriteBytes((root_ / "DATA" / name).string(), bytes));
    return "DATA\\" + name;
  }

  kit::Kit& kit() { return *kit_; }
  kit::HeadlessHost& host() { return *host_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<kit::HeadlessHost> host_;
  std::unique_ptr<kit::Kit> kit_;
};

}  // namespace media_test
