// The page's side of the browser host (web_library.js), as C functions.
#pragma once

#include <cstdint>

namespace kit {

// What web_next_event hands over; the numbers are the page's too.
enum class PageEvent : int {
  kNone = 0,
  kKeyDown = 1,   // code: KeyboardEvent.code; values[0]: the layout's letter a-z, or 0;
                  // values[1]: 1 for the keyboard's repeat
  kKeyUp = 2,     // code
  kMotion = 3,    // values[0], values[1]: movementX, movementY
  kButtonDown = 4,  // values[0]: 0 left, 1 right
  kButtonUp = 5,
  kAway = 6,        // the page's tab was hidden, or the page lost the focus
  // values[0], values[1]: the finger's place in the program's 320x200
  // pixels (beyond them off the picture); values[2]: the finger's number
  kTouchDown = 7,
  kTouchMove = 8,
  kTouchUp = 9,
  kTouchCancel = 10,  // values[2]: the finger the browser took over
  kKeyStroke = 11,    // code: an on-screen key, struck once
};

inline constexpr int kPageEventValues = 3;

// What web_read_pads writes for each pad of the Gamepad API, by its index:
// whether one of the standard mapping is there, the left stick's x and y,
// then the values (0 to 1) of the standard buttons, A first.
constexpr int kPageStandardButtons = 17;
constexpr int kPagePadValues = 3 + kPageStandardButtons;

}  // namespace kit

extern "C" {
// The pads as the Gamepad API has them now: kPagePadValues floats for each
// index below most.
void web_read_pads(float* values, int most);
// Sleeps ms milliseconds, or until an input event with wakeOnInput, or until
// the page asks the run to stop.
void web_sleep(double ms, int wakeOnInput);
// The oldest input event not yet taken, with kPageEventValues values; kNone
// when there is none.
int web_next_event(int* values, char* code, int codeSize);
// The page calls VoltraneDrawFrame at its next animation frame.
void web_request_frame();
// Rows top to top + rows - 1 of width x height RGBA pixels onto the canvas,
// which keeps its other rows.
void web_put_picture(const uint32_t* pixels, int width, int height, int top, int rows);
// 0 when the page's audio context pulls samples at rate.
int web_audio_open(int rate);
void web_audio_close();
// Local time of day in seconds since midnight.
double web_time_of_day();
// A program of the chain starts (the page's title).
void web_program_started(const char* name);
// A fatal message is up: the pointer is the player's again.
void web_message_shown();
// A file of the player's was written: the page keeps the player's folder.
void web_storage_changed();
}
