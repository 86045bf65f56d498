/*
 * Builds one output file from one source, with the kind choosing the builder and the encoder. Most
 * kinds read source as a text file, but sheet takes a data folder and writes its PNG itself.
 * Building is finished before writing starts, so a source that fails to build leaves the output as
 * it was.
 */
#include "tools/mkdata/commands.h"

#include <stdexcept>
#include <vector>

#include "common/level_file.h"
#include "tools/mkdata/contact_sheet.h"
#include "tools/mkdata/font_source.h"
#include "tools/mkdata/level_source.h"
#include "tools/mkdata/output_file.h"
#include "tools/mkdata/settings_source.h"
#include "tools/mkdata/sound_recipe.h"
#include "tools/formats/bmp_writer.h"
#include "tools/formats/wav_writer.h"
#include "tools/mkdata/logo.h"
#include "tools/mkdata/pixel_art.h"

namespace mkdata {

namespace {

// Turns a failed write into an exception, which leaves RunCommand's false to mean an unknown kind
// and nothing else.
void Write(const std::string& output, std::span<const uint8_t> bytes) {
  if (!WriteOutput(output, bytes)) throw std::runtime_error("cannot write " + output);
}

}  // namespace

bool RunCommand(std::string_view kind, const std::string& source, const std::string& output) {
  if (kind == "font") {
    FontBytes font = BuildFont(ReadSourceText(source));
    Write(output, font);
  } else if (kind == "level") {
    std::vector<uint8_t> bytes = level_file::Encode(BuildLevel(ReadSourceText(source)));
    Write(output, bytes);
  } else if (kind == "settings") {
    std::string text = BuildSettings(ReadSourceText(source));
    // The span borrows the characters of text and leaves out the string's closing zero byte.
    Write(output, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  } else if (kind == "sound") {
    SoundResult sound = BuildSound(ReadSourceText(source));
    Write(output, formats::EncodeWav(sound.samples, sound.rate));
  } else if (kind == "bitmap") {
    PixelArt art = BuildPixelArt(ReadSourceText(source));
    Write(output, formats::EncodeBmp(art.pixels.data(), art.width, art.height, art.palette));
  } else if (kind == "logo") {
    Logo logo = BuildLogo(ReadSourceText(source));
    Write(output, formats::EncodeFli(logo.frames, logo.speed));
  } else if (kind == "sheet") {
    WriteContactSheet(source, output);
  } else {
    return false;
  }
  return true;
}

}  // namespace mkdata
