// A host that does nothing, and a fixture with a started kit of 10 layers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/null_host.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"

namespace kit_test {

using FakeHost = kit::NullHost;

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = ::testing::TempDir() + "kit_test_XXXXXX";
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path_ + "/" + name).parent_path());
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

class KitTest : public ::testing::Test {
 protected:
  KitTest() : kit(host) { kit::KitAccess::Draw(kit).Reset(10); }

  int Px(int layer, int x, int y) const { return kit.LayerData(layer)[y * kit::kScreenWidth + x]; }

  // The rectangle's pixels as rows of characters: '.' for 0, else legend[c]
  // or '#' for colours without a legend entry.
  std::vector<std::string> Map(int layer, int x1, int y1, int x2, int y2,
                               std::string_view legend = {}) const {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
      std::string row;
      for (int x = x1; x <= x2; ++x) {
        const int c = Px(layer, x, y);
        row += c == 0 ? '.' : c < static_cast<int>(legend.size()) ? legend[c] : '#';
      }
      rows.push_back(row);
    }
    return rows;
  }

  int CountNonZero(int layer) const {
    int n = 0;
    for (const uint8_t v : kit.LayerData(layer)) n += v != 0;
    return n;
  }

  FakeHost host;
  kit::Kit kit;
};

}  // namespace kit_test
