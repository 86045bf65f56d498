/*
 * Checks what the layer calls change and what they leave alone: reset, plain and transparent
 * copies, clearing, and layer numbers out of range. Apart from the reset test, the layers are
 * filled with raw bytes through KitAccess::MutableLayer, so the starting contents do not depend on
 * the drawing calls. Source, destination and neighbour get different values, so a write that is
 * missing or goes astray shows up.
 */
#include <gtest/gtest.h>

#include "platform/kit/kit_access.h"
#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

using LayersTest = KitTest;

TEST_F(LayersTest, ResetGivesZeroLayersAndDefaults) {
  kit.PutPixel(3, 5, 5, 9);
  kit.SetClipBox(10, 10, 20, 20);
  kit.SetPutMode(kit::kPutSolid);
  kit.SetCollisionMode(1);
  kit.SetPaletteEntry(4, 1, 2, 3);
  kit::KitAccess::Draw(kit).Reset(4);
  EXPECT_EQ(kit.LayerCount(), 4);
  // The count is also the highest layer number: with 4, layers 0 to 4 exist, so five are checked.
  for (int l = 0; l <= 4; ++l) EXPECT_EQ(CountNonZero(l), 0) << l;
  const kit::DrawState& d = kit::KitAccess::Draw(kit);
  EXPECT_EQ(d.clip.x1, 0);
  EXPECT_EQ(d.clip.y1, 0);
  EXPECT_EQ(d.clip.x2, 319);
  EXPECT_EQ(d.clip.y2, 199);
  EXPECT_EQ(d.putMode, kit::kPutTransparent);
  EXPECT_FALSE(d.pixelCollisions);
  EXPECT_EQ(d.palette, kit::Palette{});
  EXPECT_EQ(d.font, kit::BuiltinFont());
  EXPECT_EQ(d.textStyle, 0);
  for (const kit::BlendMap& m : d.blendMaps) EXPECT_FALSE(m.exists);
}

TEST_F(LayersTest, CopyLayerCopiesEveryByte) {
  kit::Layer& src = kit::KitAccess::MutableLayer(kit, 2);
  // The cast wraps at 256, so i = 37 gives 259 - 256 = 3. Neighbouring bytes differ, which exposes
  // a shifted copy.
  for (int i = 0; i < kit::kLayerBytes; ++i) src[i] = static_cast<uint8_t>(i * 7);
  kit::KitAccess::MutableLayer(kit, 3).fill(99);
  kit.CopyLayer(2, 3);
  EXPECT_EQ(kit.LayerData(3), kit.LayerData(2));
}

TEST_F(LayersTest, CopyLayerTransparentKeepsDestinationUnderZero) {
  kit::Layer& src = kit::KitAccess::MutableLayer(kit, 1);
  kit::Layer& dst = kit::KitAccess::MutableLayer(kit, 2);
  for (int i = 0; i < kit::kLayerBytes; ++i) {
    // Every third byte is 0, the transparent value; the others run from 1 to 251 and are never 0
    // by accident.
    src[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i % 251 + 1);
    dst[i] = static_cast<uint8_t>(200 + i % 50);
  }
  // A copy by value, because dst refers to the live layer that the call changes.
  const kit::Layer before = dst;
  kit.CopyLayerTransparent(1, 2);
  for (int i = 0; i < kit::kLayerBytes; ++i)
    ASSERT_EQ(dst[i], src[i] == 0 ? before[i] : src[i]) << i;
}

TEST_F(LayersTest, ClearLayerZeroesOnlyThatLayer) {
  kit::KitAccess::MutableLayer(kit, 4).fill(5);
  kit::KitAccess::MutableLayer(kit, 5).fill(6);
  kit.ClearLayer(4);
  EXPECT_EQ(CountNonZero(4), 0);
  EXPECT_EQ(CountNonZero(5), kit::kLayerBytes);
}

// Numbers outside 0..N and the same source and destination do nothing.
TEST_F(LayersTest, BadLayerNumbersAreIgnored) {
  // Layers 0 to 10 hold 1 to 11, so a copy between two of them would show.
  for (int l = 0; l <= 10; ++l)
    kit::KitAccess::MutableLayer(kit, l).fill(static_cast<uint8_t>(l + 1));
  const auto before = kit::KitAccess::Draw(kit).layers;
  for (const int bad : {-1, 11, 1000, -32768}) {
    kit.CopyLayer(bad, 1);
    kit.CopyLayer(1, bad);
    kit.CopyLayerTransparent(bad, 2);
    kit.CopyLayerTransparent(2, bad);
    kit.ClearLayer(bad);
    kit.PutPixel(bad, 1, 1, 3);
    kit.DrawLine(bad, 0, 0, 319, 199, 3);
    kit.FillBox(bad, 0, 0, 319, 199, 3);
    kit.DrawBox(bad, 0, 0, 319, 199, 3);
    kit.DrawEllipse(bad, 50, 50, 20, 10, 3);
    kit.FloodFill(bad, 5, 5, 3);
    kit.FillTriangle(bad, 0, 0, 100, 0, 50, 50, 3);
    kit.DrawText(bad, "text", 0, 0, 3, 0);
    EXPECT_EQ(kit.GetPixel(bad, 1, 1), 0);
    EXPECT_EQ(kit.LayerData(bad), kit::Layer{});
  }
  kit.CopyLayer(3, 3);
  kit.CopyLayerTransparent(3, 3);
  EXPECT_EQ(kit::KitAccess::Draw(kit).layers, before);
}

}  // namespace
}  // namespace kit_test
