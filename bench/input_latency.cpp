// Input to picture, measured from outside as a player's eye would: an XTest
// pointer motion goes in, then rows of the window are read back with
// XGetImage until they change. Alternating left and right, so the paddle
// never runs into a wall.
//
//   input_latency WINDOW_ID [SAMPLES] [DX] [TOP BOTTOM]
//
// TOP and BOTTOM are the rows watched, in the window (default: the bottom
// tenth). Prints each sample's milliseconds to stderr and one line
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
    std::fprintf(stderr, "usage: input_latency WINDOW_ID [SAMPLES] [DX] [TOP BOTTOM]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "input_latency: no display\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int samples = argc > 2 ? std::atoi(argv[2]) : 40;
  const int dx = argc > 3 ? std::atoi(argv[3]) : 8;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 2;
  int top = attributes.height * 9 / 10;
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
    XTestFakeRelativeMotionEvent(display, i % 2 == 0 ? dx : -dx, 0, CurrentTime);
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
