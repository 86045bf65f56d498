/*
 * Turns creature art in text into a picture of palette indices. BuildArtPalette makes a table from
 * key characters to entries; the one-argument BuildPixelArt finds and reads the palette file, then
 * hands over to the two-argument one, which looks up each key and stores its entry. Problems stop
 * the build through source.Fail, which the code counts on not to return.
 */
#include "tools/mkdata/pixel_art.h"

#include <filesystem>

namespace mkdata {

ArtPalette BuildArtPalette(const SourceText& source) {
  ArtPalette out;
  // -1 marks a key without a colour, so BuildPixelArt can tell it from entry 0, which belongs to
  // '.' alone.
  out.indexOfKey.fill(-1);
  out.indexOfKey['.'] = 0;
  for (const SourceLine& line : source.lines) {
    auto words = SplitWords(line.text);
    int index = 0, rgb[3] = {};
    if (words.size() != 6 || words[0] != "colour" || words[1].size() != 1)
      source.Fail(line.number, "expected 'colour KEY INDEX RED GREEN BLUE'");
    if (!ParseInt(words[2], index) || index < 1 || index > 255)
      source.Fail(line.number, "the index is 1..255 (0 is the transparent '.')");
    for (int c = 0; c < 3; ++c)
      if (!ParseInt(words[3 + c], rgb[c]) || rgb[c] < 0 || rgb[c] > 63)
        source.Fail(line.number, "colour components are 0..63");
    unsigned char key = static_cast<unsigned char>(words[1][0]);
    if (key == '.' || out.indexOfKey[key] != -1) source.Fail(line.number, std::string("key '") + words[1] + "' given twice");
    // A key may appear once, but two keys may name the same entry; the later line then sets its
    // colour.
    out.indexOfKey[key] = index;
    for (int c = 0; c < 3; ++c) out.palette[3 * index + c] = static_cast<uint8_t>(rgb[c]);
  }
  return out;
}

PixelArt BuildPixelArt(const SourceText& source) {
  for (const SourceLine& line : source.lines) {
    auto words = SplitWords(line.text);
    if (words[0] != "palette") continue;
    if (words.size() != 2) source.Fail(line.number, "expected 'palette FILE'");
    std::filesystem::path path = std::filesystem::path(source.file).parent_path() / words[1];
    // The first palette line decides; the other overload skips lines of that kind.
    return BuildPixelArt(source, BuildArtPalette(ReadSourceText(path.string())));
  }
  source.Fail(0, "no 'palette FILE' line");
}

PixelArt BuildPixelArt(const SourceText& source, const ArtPalette& palette) {
  PixelArt art;
  art.palette = palette.palette;
  art.pixels.assign(static_cast<size_t>(art.width * art.height), 0);
  std::array<bool, 2> seen{};
  const auto& lines = source.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto words = SplitWords(lines[i].text);
    if (words[0] == "palette") continue;
    int frame = -1;
    if (words[0] != "frame" || words.size() != 2 || !ParseInt(words[1], frame) || frame < 0 || frame > 1)
      source.Fail(lines[i].number, "expected 'frame 0' or 'frame 1'");
    if (seen[frame]) source.Fail(lines[i].number, "frame " + words[1] + " given twice");
    seen[frame] = true;
    int frameLine = lines[i].number;
    for (int y = 0; y < kCreatureSize; ++y) {
      if (i + 1 >= lines.size() || lines[i + 1].text.rfind("frame", 0) == 0)
        source.Fail(frameLine, "frame " + words[1] + " has fewer than 17 rows");
      // Taking the rows here moves i past them, so the outer loop does not read them as headers.
      const SourceLine& row = lines[++i];
      if (row.text.size() != kCreatureSize)
        source.Fail(row.number, "a frame row has 17 keys, this one has " + std::to_string(row.text.size()));
      for (int x = 0; x < kCreatureSize; ++x) {
        int index = palette.indexOfKey[static_cast<unsigned char>(row.text[x])];
        if (index < 0) source.Fail(row.number, std::string("key '") + row.text[x] + "' is not in the palette");
        // Counting from 0, key 3 in row 2 of frame 1 lands on 2 * 33 + 16 + 3 = 85.
        uint8_t& pixel = art.pixels[static_cast<size_t>(y * art.width + 16 * frame + x)];
        bool shared = (frame == 0 && x == 16) || (frame == 1 && x == 0);
        // Both flags are set only while the second frame is read, whichever that is, and by then
        // this pixel holds the first one's value.
        if (shared && (seen[0] && seen[1]) && pixel != index)
          source.Fail(row.number, "the frames disagree in the column they share (column 16)");
        pixel = static_cast<uint8_t>(index);
      }
    }
  }
  if (!seen[0] || !seen[1]) source.Fail(0, "a creature needs frame 0 and frame 1");
  return art;
}

}  // namespace mkdata
