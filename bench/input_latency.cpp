// Input to picture, measured from outside as a player's eye would: an XTest
// event goes in, then rows of the window are read back with XGetImage until
// they change.
//
//   input_latency WINDOW_ID [SAMPLES] [INPUT] [TOP BOTTOM]
//
// INPUT: "move" (a pointer motion of 8 pixels, left and right in turn, so
// the paddle never runs into a wall; the default), "key:NAME" (a press of
// the key with that X keysym name, let go once the picture changed, then
// pressed again untimed: P pauses, and the second P resumes), or
// "click" (the left button, pressed and let go at once). TOP and BOTTOM are the rows
// watched, in the window (default: all of it). Prints each sample's
// milliseconds to stderr and one line
//   samples=N p50=.. p90=.. p99=.. max=.. missed=M
// on stdout; a sample that shows no change within 250 ms is missed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
  return values[index];
}

// The watched rows as bytes, or empty when the window cannot be read.
std::vector<char> Grab(Display* display, Window window, int width, int top, int rows) {
  XImage* image = XGetImage(display, window, 0, top, width, rows, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
  XDestroyImage(image);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: input_latency WINDOW_ID [SAMPLES] [move|key:NAME|click] [TOP BOTTOM]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "input_latency: no display\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int samples = argc > 2 ? std::atoi(argv[2]) : 40;
  const std::string input = argc > 3 ? argv[3] : "move";
  KeyCode key = 0;
  if (input.starts_with("key:")) {
    key = XKeysymToKeycode(display, XStringToKeysym(input.c_str() + 4));
    if (key == 0) {
      std::fprintf(stderr, "input_latency: no key %s\n", input.c_str() + 4);
      return 2;
    }
  } else if (input != "move" && input != "click") {
    std::fprintf(stderr, "input_latency: input is move, key:NAME or click, not %s\n", input.c_str());
    return 2;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 2;
  int top = 0;
  int bottom = attributes.height - 1;
  if (argc > 5) {
    top = std::atoi(argv[4]);
    bottom = std::atoi(argv[5]);
  }
  const int rows = std::max(1, bottom - top + 1);

  std::mt19937 random(1);
  std::vector<double> times;
  int missed = 0;
  for (int i = 0; i < samples; ++i) {
    // A pause of 150 to 250 ms between samples, so they fall anywhere in the
    // program's frame and the display's refresh.
    std::this_thread::sleep_for(std::chrono::microseconds(150000 + random() % 100000));
    const std::vector<char> before = Grab(display, window, attributes.width, top, rows);
    if (before.empty()) return 2;
    if (key != 0)
      XTestFakeKeyEvent(display, key, True, CurrentTime);
    else if (input == "click") {
      XTestFakeButtonEvent(display, 1, True, CurrentTime);
      XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    else
      XTestFakeRelativeMotionEvent(display, i % 2 == 0 ? 8 : -8, 0, CurrentTime);
    XFlush(display);
    const Clock::time_point sent = Clock::now();
    bool changed = false;
    while (Clock::now() - sent < std::chrono::milliseconds(250)) {
      if (Grab(display, window, attributes.width, top, rows) != before) {
        changed = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    if (key != 0) {
      // Let go, then undo what the key did (a pause ends with a second
      // press) before the next sample, untimed.
      XTestFakeKeyEvent(display, key, False, CurrentTime);
      XFlush(display);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      XTestFakeKeyEvent(display, key, True, CurrentTime);
      XFlush(display);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      XTestFakeKeyEvent(display, key, False, CurrentTime);
    }
    XFlush(display);
    if (!changed) {
      ++missed;
      std::fprintf(stderr, "sample %d: no change\n", i);
      continue;
    }
    times.push_back(ms);
    std::fprintf(stderr, "sample %d: %.2f ms\n", i, ms);
  }
  std::printf("samples=%zu p50=%.2f p90=%.2f p99=%.2f max=%.2f missed=%d\n", times.size(),
              Percentile(times, 0.5), Percentile(times, 0.9), Percentile(times, 0.99),
              times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()), missed);
  XCloseDisplay(display);
  return missed == samples ? 1 : 0;
}
