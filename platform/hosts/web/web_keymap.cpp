/*
 * Translates the browser's key names into PC scancodes from one constant table, which both
 * functions read: one searches it by name, the other hands it out whole. Two names may share a
 * number, as Home and Numpad7 both give 71, so a scancode does not always lead back to a single
 * name. A key added to the table reaches both functions with no other change.
 */
#include "platform/hosts/web/web_keymap.h"

namespace kit {

namespace {

// The same keys the window host knows, under their browser names.
constexpr BrowserKey kCodes[] = {
    {"Escape", 1},         {"Digit1", 2},        {"Digit2", 3},        {"Digit3", 4},
    {"Digit4", 5},         {"Digit5", 6},        {"Digit6", 7},        {"Digit7", 8},
    {"Digit8", 9},         {"Digit9", 10},       {"Digit0", 11},       {"Minus", 12},
    {"Equal", 13},         {"Backspace", 14},    {"Tab", 15},          {"KeyQ", 16},
    {"KeyW", 17},          {"KeyE", 18},         {"KeyR", 19},         {"KeyT", 20},
    {"KeyY", 21},          {"KeyU", 22},         {"KeyI", 23},         {"KeyO", 24},
    {"KeyP", 25},          {"BracketLeft", 26},  {"BracketRight", 27}, {"Enter", 28},
    {"NumpadEnter", 28},   {"ControlLeft", 29},  {"ControlRight", 29}, {"KeyA", 30},
    {"KeyS", 31},          {"KeyD", 32},         {"KeyF", 33},         {"KeyG", 34},
    {"KeyH", 35},          {"KeyJ", 36},         {"KeyK", 37},         {"KeyL", 38},
    {"Semicolon", 39},     {"Quote", 40},        {"Backquote", 41},    {"ShiftLeft", 42},
    {"Backslash", 43},     {"KeyZ", 44},         {"KeyX", 45},         {"KeyC", 46},
    {"KeyV", 47},          {"KeyB", 48},         {"KeyN", 49},         {"KeyM", 50},
    {"Comma", 51},         {"Period", 52},       {"Slash", 53},        {"NumpadDivide", 53},
    {"ShiftRight", 54},    {"NumpadMultiply", 55}, {"AltLeft", 56},    {"AltRight", 56},
    {"Space", 57},         {"CapsLock", 58},     {"F1", 59},           {"F2", 60},
    {"F3", 61},            {"F4", 62},           {"F5", 63},           {"F6", 64},
    {"F7", 65},            {"F8", 66},           {"F9", 67},           {"F10", 68},
    {"NumLock", 69},       {"ScrollLock", 70},   {"Home", 71},         {"Numpad7", 71},
    {"ArrowUp", 72},       {"Numpad8", 72},      {"PageUp", 73},       {"Numpad9", 73},
    {"NumpadSubtract", 74}, {"ArrowLeft", 75},   {"Numpad4", 75},      {"Numpad5", 76},
    {"ArrowRight", 77},    {"Numpad6", 77},      {"NumpadAdd", 78},    {"End", 79},
    {"Numpad1", 79},       {"ArrowDown", 80},    {"Numpad2", 80},      {"PageDown", 81},
    {"Numpad3", 81},       {"Insert", 82},       {"Numpad0", 82},      {"Delete", 83},
    {"NumpadDecimal", 83}, {"F11", 87},          {"F12", 88},
};

}  // namespace

int Set1ScancodeFromCode(std::string_view code) {
  // Names match whole and by case: "KeyQ" gives 16, "keyq" runs through the table to 0. No name is
  // listed twice, so the order of the entries does not affect the answer.
  for (const BrowserKey& key : kCodes)
    if (key.code == code) return key.scancode;
  // No entry has scancode 0, so it cannot be mistaken for a key.
  return 0;
}

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const BrowserKey> BrowserKeys() { return kCodes; }

}  // namespace kit
