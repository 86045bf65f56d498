// The rules of a real keyboard, mouse and touch screen that the window host
// and the page (and any host with such devices) share: quick taps held until
// the next wait, letters as the keyboard's layout types them, fingers as the
// pointer and its buttons, on-screen keys struck one a wait.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/host/device_input.h"
#include "platform/host/input_events.h"

namespace {

using kit::DeviceTaps;
using kit::InputState;
using kit::MouseButton;

// Events between the program's waits, one letter each: 'w' a wait begins,
// 'd'/'u' Space down/up, 'l'/'L' the left button down/up. Returns, after each
// event, whether Space and the left button are down ("S." / ".L" / "SL" / "..").
std::string Play(const std::string& events) {
  DeviceTaps taps;
  InputState input;
  std::string seen;
  for (const char e : events) {
    switch (e) {
      case 'w': kit::BeginDeviceWait(taps, input); break;
      case 'd': kit::DeviceKeyDown(taps, input, kit::kScSpace, 0); break;
      case 'u': kit::DeviceKeyUp(taps, input, kit::kScSpace); break;
      case 'l': kit::DeviceButton(taps, input, MouseButton::kLeft, true); break;
      case 'L': kit::DeviceButton(taps, input, MouseButton::kLeft, false); break;
    }
    if (!seen.empty()) seen += ' ';
    seen += input.keyTable[kit::kScSpace] ? 'S' : '.';
    seen += input.leftButton ? 'L' : '.';
  }
  return seen;
}

TEST(DeviceInput, APressLetGoWithinOneWaitLastsUntilTheNextWait) {
  const struct {
    const char* events;
    const char* seen;
  } cases[] = {
      {"wduw", ".. S. S. .."},          // a tap: seen by one look, then up
      {"wdwu", ".. S. S. .."},          // held over a wait: up at once when let go
      {"wdudw", ".. S. S. S. S."},      // pressed again before the wait: stays down
      {"wduww", ".. S. S. .. .."},      // the release happens once
      {"wlLw", ".. .L .L .."},          // a click, the same
      {"wlwL", ".. .L .L .."},
      {"wdlLuw", ".. S. SL SL SL .."},  // key and button tapped together
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Play(c.events), c.seen) << c.events;
  }
}

TEST(DeviceInput, AWaitReportsTheReleasesItMakes) {
  DeviceTaps taps;
  InputState input;
  EXPECT_FALSE(kit::BeginDeviceWait(taps, input));
  kit::DeviceKeyDown(taps, input, kit::kScEnter, 0);
  kit::DeviceKeyUp(taps, input, kit::kScEnter);
  EXPECT_TRUE(kit::BeginDeviceWait(taps, input));
  EXPECT_FALSE(kit::BeginDeviceWait(taps, input));
  kit::DeviceButton(taps, input, MouseButton::kRight, true);
  kit::DeviceButton(taps, input, MouseButton::kRight, false);
  EXPECT_TRUE(input.rightButton);
  EXPECT_TRUE(kit::BeginDeviceWait(taps, input));
  EXPECT_FALSE(input.rightButton);
}

TEST(DeviceInput, LettersFollowTheLayoutAndEverythingElseTheUsKeyboard) {
  constexpr int kY = 21, kZ = 44, kOne = 2, kMinus = 12;
  const struct {
    bool shift;
    int scancode;
    int layoutLetter;  // what the keyboard's layout puts on the key
    int typed;
  } cases[] = {
      {false, kY, 'z', 'z'},        // a German keyboard's Z, where the US one has Y
      {true, kY, 'z', 'Z'},
      {false, kZ, 'y', 'y'},
      {false, kOne, '1', '1'},      // not a letter: as on the US keyboard
      {true, kOne, '1', '!'},
      {false, kMinus, 223, '-'},    // a letter of the layout beyond a to z
      {false, kY, 0x40000000, 'y'}, // a code for a key without a character
  };
  for (const auto& c : cases) {
    DeviceTaps taps;
    InputState input;
    if (c.shift) kit::DeviceKeyDown(taps, input, kit::kScLeftShift, 0);
    kit::DeviceKeyDown(taps, input, c.scancode, c.layoutLetter);
    ASSERT_EQ(input.typedKeys.size(), 1u) << c.scancode;
    EXPECT_EQ(input.typedKeys.front().character, c.typed) << c.scancode << " " << c.layoutLetter;
    EXPECT_EQ(input.typedKeys.front().scancode, c.scancode);
    EXPECT_TRUE(input.keyTable[c.scancode]);
  }
}

TEST(DeviceInput, ScancodesOutsideTheTableAreIgnored) {
  DeviceTaps taps;
  InputState input;
  for (const int bad : {0, -1, 128, 100000}) {
    kit::DeviceKeyDown(taps, input, bad, 'a');
    kit::DeviceKeyUp(taps, input, bad);
  }
  EXPECT_EQ(input, InputState{});
}

// Fingers in a row of events: "d1 40 180" finger 1 down at 40, 180; "m1 50
// 180" a move; "u1 50 180" lifted; "c2" taken by the browser; "w" a wait
// begins; "t0.5" the clock at 0.5 s. After the events: the pointer,
// whether each button was seen down (at any moment), what was typed.
struct TouchRun {
  int x = 0, y = 0;
  bool left = false, right = false;
  bool leftAtEnd = false, rightAtEnd = false;
  std::string typed;
};

TouchRun Touch(const std::string& events, InputState input = {}) {
  kit::DeviceTouch touch;
  DeviceTaps taps;
  TouchRun run;
  double now = 0;
  std::istringstream in(events);
  for (std::string word; in >> word;) {
    const char kind = word[0];
    int finger = 0, x = 0, y = 0;
    if (kind == 'w') {
      kit::BeginDeviceWait(taps, input);
      kit::BeginTouchWait(touch, taps, input);
    } else if (kind == 't') {
      now = std::stod(word.substr(1));
    } else {
      finger = std::stoi(word.substr(1));
      if (kind != 'c') in >> x >> y;
    }
    if (kind == 'd') kit::TouchDown(touch, taps, input, finger, x, y, now);
    if (kind == 'm') kit::TouchMove(touch, input, finger, x, y);
    if (kind == 'u') kit::TouchUp(touch, taps, input, finger, x, y, now);
    if (kind == 'c') kit::TouchCancel(touch, taps, input, finger);
    run.left = run.left || input.leftButton;
    run.right = run.right || input.rightButton;
  }
  run.x = input.mouseX;
  run.y = input.mouseY;
  run.leftAtEnd = input.leftButton;
  run.rightAtEnd = input.rightButton;
  for (; !input.typedKeys.empty(); input.typedKeys.pop_front())
    run.typed += input.typedKeys.front().scancode == kit::kScEnter ? 'E' : '?';
  return run;
}

TEST(DeviceTouch, AFingerIsThePointerAndAShortTouchInPlaceAClick) {
  const struct {
    const char* events;
    int x, y;
    bool click;
  } cases[] = {
      {"d1 40 180", 40, 180, false},                            // down: the pointer, no click yet
      {"d1 40 180 m1 120 182", 120, 182, false},                // dragged, followed exactly
      {"d1 40 180 w t0.1 u1 41 181", 41, 181, true},            // a tap
      {"d1 40 180 w t0.3 u1 40 180", 40, 180, true},            // the longest tap
      {"d1 40 180 w t0.31 u1 40 180", 40, 180, false},          // held: no click
      {"d1 40 180 m1 48 188 w t0.1 u1 48 188", 48, 188, true},  // slid within reach
      {"d1 40 180 w m1 49 180 m1 40 180 u1 40 180", 40, 180, false},  // slid away and back
      {"d1 40 180 w t0.1 u1 60 180", 60, 180, false},                 // lifted elsewhere
      {"d1 40 180 w c1 w", 40, 180, false},                           // taken by the browser
      // Down and up before the program looked: the click at the next wait.
      {"d1 40 180 u1 40 180 w", 40, 180, true},
      // Off the picture: clamped to the program's range, as a mouse is.
      {"d1 -30 250", 0, 199, false},
      {"d1 400 -5 m1 500 500", 319, 199, false},
      // A finger that is not the pointer's moves nothing.
      {"d1 40 180 m2 90 90 u2 90 90", 40, 180, false},
  };
  for (const auto& c : cases) {
    const TouchRun run = Touch(c.events);
    EXPECT_EQ(run.x, c.x) << c.events;
    EXPECT_EQ(run.y, c.y) << c.events;
    EXPECT_EQ(run.left, c.click) << c.events;
    EXPECT_EQ(run.typed, c.click ? "E" : "") << c.events;
    EXPECT_FALSE(run.right) << c.events;
  }
}

TEST(DeviceTouch, ATapIsAClickHeldUntilTheNextWaitAndTheKeyTableStaysAlone) {
  // Lifted after the program saw the pointer: down at once, up at the next wait.
  EXPECT_TRUE(Touch("d1 40 180 w u1 40 180").leftAtEnd);
  EXPECT_FALSE(Touch("d1 40 180 w u1 40 180 w").leftAtEnd);
  // Lifted before: the program sees the pointer first, then the click for
  // one wait.
  EXPECT_FALSE(Touch("w d1 40 180 u1 40 180").left);
  EXPECT_TRUE(Touch("w d1 40 180 u1 40 180 w").leftAtEnd);
  EXPECT_FALSE(Touch("w d1 40 180 u1 40 180 w w").leftAtEnd);
  InputState input;
  kit::DeviceTouch touch;
  DeviceTaps taps;
  kit::TouchDown(touch, taps, input, 7, 10, 10, 0);
  kit::BeginTouchWait(touch, taps, input);
  kit::TouchUp(touch, taps, input, 7, 10, 10, 0);
  EXPECT_FALSE(input.keyTable[kit::kScEnter]);
  ASSERT_EQ(input.typedKeys.size(), 1u);
  EXPECT_EQ(input.typedKeys.front().character, 13);
}

TEST(DeviceTouch, ASecondFingerHoldsTheRightButton) {
  const struct {
    const char* events;
    bool rightSeen, rightAtEnd, click;
  } cases[] = {
      {"d1 40 180 d2 90 90", true, true, false},
      {"d1 40 180 d2 90 90 w u2 90 90", true, false, false},
      // Quick: held until the next wait, like a quick mouse click.
      {"d1 40 180 d2 90 90 u2 90 90", true, true, false},
      {"d1 40 180 d2 90 90 u2 90 90 w", true, false, false},
      // The first finger's touch is no tap once a second came.
      {"d1 40 180 d2 90 90 w u2 90 90 u1 40 180", true, false, false},
      // The first lifted, the second still holds; a third comes as the pointer
      // and clicks nothing while the right button is held.
      {"d1 40 180 d2 90 90 u1 40 180 d3 50 180 u3 50 180", true, true, false},
      {"d1 40 180 d2 90 90 w c2", true, false, false},
      // Alone, a finger is never the right button.
      {"d1 40 180 w u1 40 180 d2 50 180", false, false, true},
      // A third finger while two hold changes nothing.
      {"d1 40 180 d2 90 90 d3 10 10 w u3 10 10", true, true, false},
  };
  for (const auto& c : cases) {
    const TouchRun run = Touch(c.events);
    EXPECT_EQ(run.right, c.rightSeen) << c.events;
    EXPECT_EQ(run.rightAtEnd, c.rightAtEnd) << c.events;
    EXPECT_EQ(run.left, c.click) << c.events;
  }
}

TEST(DeviceTouch, ThePointerStaysInTheProgramsRange) {
  InputState input;
  input.mouseMinX = 6;
  input.mouseMaxX = 168;
  input.mouseMinY = 175;
  input.mouseMaxY = 185;
  const TouchRun run = Touch("d1 200 100", input);
  EXPECT_EQ(run.x, 168);
  EXPECT_EQ(run.y, 175);
  EXPECT_EQ(Touch("d1 3 190", input).x, 6);
}

// What the key table holds of the arrows and Space at each wait, one
// letter a key ('<' '>' '^' 'v' ' '), '.' for nothing.
std::string StrokesSeen(kit::KeyStrokes& strokes, InputState& input, int waits) {
  std::string seen;
  for (int n = 0; n < waits; ++n) {
    kit::NextKeyStroke(strokes, input);
    std::string keys;
    if (input.keyTable[kit::kScLeft]) keys += '<';
    if (input.keyTable[kit::kScRight]) keys += '>';
    if (input.keyTable[kit::kScUp]) keys += '^';
    if (input.keyTable[kit::kScDown]) keys += 'v';
    if (input.keyTable[kit::kScSpace]) keys += '_';
    seen += (n > 0 ? " " : "") + (keys.empty() ? std::string(".") : keys);
  }
  return seen;
}

TEST(KeyStrokes, EachStrokeIsDownForOneWaitInTheOrderStruck) {
  using kit::KeyStroke;
  const auto key = [](int sc) { return static_cast<uint8_t>(sc); };
  kit::KeyStrokes strokes;
  InputState input;
  // The first goes down at once, for the program's next look.
  EXPECT_TRUE(kit::QueueKeyStroke(strokes, input, {key(kit::kScRight), key(kit::kScDown)}));
  EXPECT_TRUE(input.keyTable[kit::kScRight] && input.keyTable[kit::kScDown]);
  kit::QueueKeyStroke(strokes, input, {key(kit::kScRight), 0});
  kit::QueueKeyStroke(strokes, input, {key(kit::kScSpace), 0});
  kit::QueueKeyStroke(strokes, input, {});
  kit::QueueKeyStroke(strokes, input, {key(kit::kScLeft), 0});
  // The same key twice stays down across the wait between: two looks.
  EXPECT_EQ(StrokesSeen(strokes, input, 6), "> _ . < . .");
  EXPECT_FALSE(strokes.busy);
  EXPECT_EQ(input.typedKeys.size(), 5u);  // as the keys' presses type them
}

TEST(KeyStrokes, AFullQueueDropsTheNewStrokeAndANewProgramTheWaitingOnes) {
  kit::KeyStrokes strokes;
  InputState input;
  const kit::KeyStroke left{static_cast<uint8_t>(kit::kScLeft), 0};
  const kit::KeyStroke right{static_cast<uint8_t>(kit::kScRight), 0};
  EXPECT_TRUE(kit::QueueKeyStroke(strokes, input, left));  // under way, not waiting
  for (size_t n = 0; n < kit::KeyStrokes::kCapacity; ++n)
    EXPECT_TRUE(kit::QueueKeyStroke(strokes, input, left));
  EXPECT_FALSE(kit::QueueKeyStroke(strokes, input, right));
  kit::NextKeyStroke(strokes, input);
  EXPECT_TRUE(kit::QueueKeyStroke(strokes, input, right));  // room again
  kit::DropWaitingStrokes(strokes);
  EXPECT_TRUE(input.keyTable[kit::kScLeft]);  // the one under way...
  EXPECT_TRUE(kit::NextKeyStroke(strokes, input));
  EXPECT_FALSE(input.keyTable[kit::kScLeft]);  // ...goes up at the next wait
  EXPECT_FALSE(input.keyTable[kit::kScRight]);
  EXPECT_FALSE(kit::NextKeyStroke(strokes, input));
}

}  // namespace
