/*
 * Checks which layer, slot and extra counts KitStart accepts, and what starting, stopping and
 * switching graphics mode do to the kit's state. Each test builds its own headless host and kit
 * instead of using the shared fixture, which has already started its kit with ten layers. State is
 * read back through the kit's own calls, or through KitAccess for the mixer, the text screen and
 * the mode flag.
 */
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "platform/kit/kit_access.h"

namespace {

using host_test::Options;

TEST(KitStart, RefusesWhatItCannotOffer) {
  struct Case {
    int layers, slots, extra;
    int code;
  } cases[] = {
      {1, 1, 0, 0},       {32, 20, 0, 0},      {10, 12, 4096, 0},
      {0, 1, 0, 7},       {33, 1, 0, 7},       {-1, 1, 0, 7},
      {10, -1, 0, 7},     {10, 12, 4097, 3},   {10, 12, 1 << 30, 3},
  };
  for (const Case& c : cases) {
    // A fresh kit for each row: one that is already started answers 0 to a further start without
    // looking at the new counts.
    kit::HeadlessHost host(Options());
    kit::Kit kit(host);
    EXPECT_EQ(kit.KitStart(c.layers, c.slots, c.extra), c.code)
        << c.layers << " " << c.slots << " " << c.extra;
    EXPECT_EQ(kit.LastError(), c.code);
    EXPECT_EQ(kit.LayerCount(), c.code == 0 ? c.layers : 0);
    EXPECT_STREQ(kit::KitErrorText(c.code), c.code == 0   ? "Library already initialized"
                                           : c.code == 7 ? "Not enough free base memory"
                                                         : "Not enough free EMS memory");
  }
}

TEST(KitStart, SecondStartIsANoOpUntilStopped) {
  kit::HeadlessHost host(Options());
  kit::Kit kit(host);
  ASSERT_EQ(kit.KitStart(10, 12, 0), 0);
  kit.PutPixel(3, 5, 5, 9);
  // Returns 0 just as a real start does, so the ten layers and the surviving pixel are what show
  // that nothing was rebuilt.
  EXPECT_EQ(kit.KitStart(2, 1, 0), 0);
  EXPECT_EQ(kit.LayerCount(), 10);
  EXPECT_EQ(kit.GetPixel(3, 5, 5), 9);
  kit.KitStop();
  kit.KitStop();  // twice is harmless
  ASSERT_EQ(kit.KitStart(2, 1, 0), 0);
  EXPECT_EQ(kit.LayerCount(), 2);
  EXPECT_EQ(kit.GetPixel(1, 5, 5), 0);
}

TEST(KitStop, ReleasesTimerKeyboardSoundAndLayers) {
  kit::HeadlessHost host(Options("key 1 down"));
  kit::Kit kit(host);
  ASSERT_EQ(kit.KitStart(10, 12, 0), 0);
  ASSERT_EQ(kit.StartSound(true, 5, 22050, 0x220, -1, -1), 0);
  kit.EnterGraphicsMode();
  kit.InstallKeyHandler();
  kit.InstallFrameTimer(140);
  // The scripted key press is taken in during a wait, so this delay has to come before the KeyDown
  // check. The -1 there shows that the 0 after KitStop is the stop's doing.
  kit.Delay(0.1f);
  EXPECT_EQ(kit.KeyDown(1), -1);
  kit.KitStop();
  EXPECT_EQ(kit.KeyDown(1), 0);
  EXPECT_EQ(kit.FrameTick(), 0);
  EXPECT_FALSE(kit::KitAccess::Machine(kit).graphicsMode);
  EXPECT_FALSE(kit::KitAccess::GetMixer(kit).Started());
  EXPECT_EQ(kit.LayerCount(), 0);
  // Layer numbers of the stopped kit are refused, not written out of bounds.
  kit.CopyLayer(5, 0);
  kit.FillBox(7, 0, 0, 319, 199, 3);
  EXPECT_EQ(kit.GetPixel(7, 1, 1), 0);
}

TEST(GraphicsMode, EnteringClearsTheScreenLeavingClearsTheText) {
  kit::HeadlessHost host(Options());
  kit::Kit kit(host);
  ASSERT_EQ(kit.KitStart(1, 1, 0), 0);
  kit.PutPixel(0, 3, 3, 5);
  kit.TextPrint("before");
  kit.EnterGraphicsMode();
  EXPECT_EQ(kit.GetPixel(0, 3, 3), 0);
  kit.LeaveGraphicsMode();
  EXPECT_EQ(kit::KitAccess::Machine(kit).text[0][0], ' ');
}

}  // namespace
