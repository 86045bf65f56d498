// The fuzz targets' entry functions: each takes one input as a file of its
// kind would hold it, puts it where the program reads that file, and runs the
// reader and what the program then does with what it read. Any input returns
// normally; a fault shows as a sanitizer report or an abort with the broken
// rule. libFuzzer calls them (fuzz_main.cpp), and so does the test that
// replays every seed and every kept finding in the normal builds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Input = std::span<const uint8_t>;

void LevelFile(Input input);    // DATA\LEVELS\vol1.dat in the game
void Font(Input input);         // a font file, and text drawn in it
void Bitmap(Input input);       // a BMP file drawn on and off a layer
void Sound(Input input);        // a WAV file loaded into a slot and mixed
void Animation(Input input);    // an FLI file played through a buffer layer and the screen
void Script(Input input);       // the headless host's script
void Settings(Input input);     // the game's settings.cfg
void EditorLevel(Input input);  // the editor's level.dat, loaded, drawn and saved
void Demo(Input input);         // a demo played back (VOLTRANE_REPLAY)
void Environment(Input input);  // the settings: environment, settings file, flags, page address
void LevelLink(Input input);    // a level link, #level=... (the page, voltrane-levels)

struct Target {
  std::string_view name;  // the folder of its inputs below fuzz/
  void (*run)(Input input);
};

inline constexpr Target kTargets[] = {
    {"level_file", LevelFile}, {"font", Font},
    {"bitmap", Bitmap},        {"sound", Sound},
    {"animation", Animation},  {"script", Script},
    {"settings", Settings},    {"editor_level", EditorLevel},
    {"demo", Demo},            {"environment", Environment},
    {"level_link", LevelLink},
};

// Aborts with the target's name and the rule when ok is false.
void Require(bool ok, const char* target, const char* rule);

}  // namespace fuzz
