/*
 * Pins the message text for the error codes the kit knows, and the common fallback for codes it
 * does not.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kit/kit.h"

namespace {

TEST(ErrorText, EveryCodeHasItsText) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, "Library already initialized"},
      {1, "386 or better CPU not found"},
      {2, "No EMM driver detected"},
      {3, "Not enough free EMS memory"},
      {4, "Unable to open file"},
      {5, "General file reading error"},
      {7, "Not enough free base memory"},
      {11, "Unknown or bad file format"},
      {12, "No sounds initialized"},
      {13, "DMA channel not supported"},
      {14, "Failed to reset sound card DSP"},
      {15, "High mixing speed not supported"},
      {16, "Old sound card not supported"},
      {17, "File format not supported"},
      {18, "Sound exceed 64k size limit"},
      {19, "Unknown sound slot"},
      {21, "Can't open two FLI files at once"},
      {23, "BLASTER variable not set"},
  };
  // Compares the characters, not the pointers, and names the code when a text differs.
  for (const Case& c : cases) EXPECT_STREQ(kit::KitErrorText(c.code), c.text) << c.code;
  // A negative code, gaps in the numbering such as 6 and 20, and codes past 23 must give a text
  // too, never null.
  for (const int unknown : {-1, 6, 8, 20, 22, 24, 1000})
    EXPECT_STREQ(kit::KitErrorText(unknown), "Unknown error") << unknown;
}

}  // namespace
