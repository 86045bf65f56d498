// The least a window on the game's terms costs on this machine: a bare xcb
// client that wakes 140 times a second on time, looks at the display for
// input at each wake, and at PRESENTS of them shows a 320x200 picture doubled
// in which a ball moved (its rows scaled into a shared image and put, the
// server's word that the put is done read at the next wake), with nothing of
// the kit, SDL or a game. Prints the CPU the kernel charged it (utime +
// stime) over SECONDS.
// Usage: present_floor [PRESENTS] [SECONDS]   (60 and 10 by default)
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/frame_clock.h"

namespace {

// The picture doubled, letterboxed in a 640x480 window.
constexpr int kWidth = 640, kHeight = 400, kWindowHeight = 480, kRate = 140, kBallRow = 96;
constexpr int kTop = (kWindowHeight - kHeight) / 2;

// A ball of 8 by 8 pixels moved a pixel along its rows, and those rows
// doubled into the shared image, each doubled row copied to the next.
void Draw(uint8_t (&picture)[200][320], uint32_t* pixels, int step) {
  const int ball = step % (320 - 8);
  for (int y = kBallRow; y < kBallRow + 8; ++y) {
    uint8_t* source = picture[y];
    for (int x = 0; x < 320; ++x) source[x] = static_cast<uint8_t>((x + y) & 127);
    std::memset(source + ball, 255, 8);
    uint32_t* row = pixels + 2 * y * kWidth;
    for (int x = 0; x < 320; ++x) row[2 * x] = row[2 * x + 1] = source[x] * 0x010101u;
    std::memcpy(row + kWidth, row, kWidth * 4);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int presents = argc > 1 ? std::atoi(argv[1]) : 60;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  if (presents < 0 || presents > kRate || seconds <= 0) return 2;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return std::fprintf(stderr, "no display\n"), 1;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_POINTER_MOTION;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kWindowHeight, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                    &events);
  xcb_map_window(c, window);
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, window, 0, nullptr);
  const int id = shmget(IPC_PRIVATE, kWidth * kHeight * 4, IPC_CREAT | 0600);
  void* address = id < 0 ? reinterpret_cast<void*>(-1) : shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) return std::fprintf(stderr, "no shared memory\n"), 1;
  auto* pixels = static_cast<uint32_t*>(address);
  const xcb_shm_seg_t segment = xcb_generate_id(c);
  xcb_shm_attach(c, segment, id, 0);
  xcb_flush(c);
  static uint8_t picture[200][320];

  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const double charged = ChargedSeconds();
  long shown = 0;
  for (long tick = 1; tick <= static_cast<long>(kRate) * seconds; ++tick) {
    SleepToTick(start, tick, kRate);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
    if (tick * presents / kRate == shown) continue;
    shown = tick * presents / kRate;
    Draw(picture, pixels, static_cast<int>(shown));
    xcb_shm_put_image(c, window, gc, kWidth, kHeight, 0, 2 * kBallRow, kWidth, 16, 0,
                      kTop + 2 * kBallRow, screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1,
                      segment, 0);
    xcb_flush(c);
  }
  const double cpu = ChargedSeconds() - charged;
  std::printf("140 wake-ups and %d presents a second for %d s: %.2f%% of a core\n", presents,
              seconds, cpu * 100 / seconds);
  xcb_shm_detach(c, segment);
  xcb_disconnect(c);
  shmdt(pixels);
  shmctl(id, IPC_RMID, nullptr);
  return 0;
}
