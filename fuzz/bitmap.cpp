// A BMP file loaded as the menu loads its creatures, and at places that put
// it partly or wholly off the layer, on the screen and on a layer that does
// not exist.
#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "platform/kit/kit.h"

namespace fuzz {

void Bitmap(Input input) {
  auto [host, kit] = StartSession(1, 0);
  host.PutFile("DATA\\fuzz.bmp", input);
  kit::Palette palette{};
  if (kit.LoadBitmap("DATA\\fuzz.bmp", 1, 0, 0, &palette) != 0) return;
  kit.SetPalette(palette);
  struct Place {
    int layer, x, y;
  };
  constexpr Place kPlaces[] = {{1, -7, -3},    {1, 300, 190},   {1, 319, -199},
                               {0, -400, 100}, {0, 10, 100000}, {1, -2147483647, 2147483647},
                               {2, 0, 0}};
  for (const Place& p : kPlaces) kit.LoadBitmap("DATA\\fuzz.bmp", p.layer, p.x, p.y, nullptr);
}

}  // namespace fuzz
