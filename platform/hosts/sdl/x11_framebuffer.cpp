#include "platform/hosts/sdl/x11_framebuffer.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace kit {

#if defined(SDL_VIDEO_DRIVER_X11)

// The puts go on a connection of their own: the server's word that a put is
// done then never lands among SDL's events, where every look at the display
// (one each tick, for input) would find it and read it; here it is read once,
// before the next drawing.
struct X11Framebuffer::Parts {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
  xcb_gcontext_t gc = 0;
  uint8_t depth = 0;
  uint8_t completionType = 0;
  int redShift = 0, greenShift = 0, blueShift = 0;
  xcb_shm_seg_t segment = 0;  // the server's name for it; 0: none attached
  uint32_t* pixels = nullptr;
  int pitch = 0;         // in pixels
  uint32_t lastPut = 0;  // the request number of the last put
  bool putOut = false;   // a put the server may not have finished

  // Takes event and those queued after it. An error (a put to a window
  // gone) ends a request as well; older completions are let go.
  void Take(xcb_generic_event_t* event) {
    for (; event != nullptr; event = xcb_poll_for_queued_event(connection)) {
      const uint8_t type = event->response_type & 0x7f;
      // Request numbers wrap around: the difference tells which came first.
      if ((type == completionType || type == 0) &&
          static_cast<int32_t>(event->full_sequence - lastPut) >= 0)
        putOut = false;
      std::free(event);
    }
  }
};

namespace {

// The shift of an 8-bit colour channel in a pixel; -1 for any other mask.
int ChannelShift(unsigned long mask) {
  for (int shift = 0; shift <= 24; ++shift)
    if (mask == 0xffUL << shift) return shift;
  return -1;
}

// The bytes a row of width pixels takes in the server's layout for depth;
// 0 when the server does not keep that depth in 32-bit pixels.
int RowBytes(xcb_connection_t* connection, uint8_t depth, int width) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup);
  for (; format.rem > 0; xcb_format_next(&format)) {
    if (format.data->depth != depth) continue;
    if (format.data->bits_per_pixel != 32) return 0;
    const int pad = format.data->scanline_pad;
    return (width * 32 + pad - 1) / pad * pad / 8;
  }
  return 0;
}

}  // namespace

X11Framebuffer::X11Framebuffer() = default;
X11Framebuffer::~X11Framebuffer() { Detach(); }

void X11Framebuffer::Detach() {
  if (!x_) return;
  Free();
  xcb_disconnect(x_->connection);
  x_.reset();
}

bool X11Framebuffer::Attach(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  // SDL takes a DirectColor visual where there is one, with a straight ramp
  // in its colour map: its pixels are made as TrueColor's are.
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
    return false;
  auto parts = std::make_unique<Parts>();
  parts->redShift = ChannelShift(attributes.visual->red_mask);
  parts->greenShift = ChannelShift(attributes.visual->green_mask);
  parts->blueShift = ChannelShift(attributes.visual->blue_mask);
  if (parts->redShift < 0 || parts->greenShift < 0 || parts->blueShift < 0) return false;
  xcb_connection_t* connection = xcb_connect(DisplayString(display), nullptr);
  parts->connection = connection;
  x_ = std::move(parts);
  Parts& x = *x_;
  const xcb_query_extension_reply_t* shm = xcb_connection_has_error(connection)
                                               ? nullptr
                                               : xcb_get_extension_data(connection, &xcb_shm_id);
  if (shm == nullptr || !shm->present) {
    Detach();
    return false;
  }
  x.window = static_cast<xcb_window_t>(info.info.x11.window);
  x.depth = static_cast<uint8_t>(attributes.depth);
  x.completionType = static_cast<uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
  x.gc = xcb_generate_id(connection);
  xcb_create_gc(connection, x.gc, x.window, 0, nullptr);
  // The first image tells whether the server shares memory with us at all.
  if (Make(attributes.width, attributes.height)) return true;
  Detach();
  return false;
}

bool X11Framebuffer::Make(int width, int height) {
  Parts& x = *x_;
  const int rowBytes = RowBytes(x.connection, x.depth, width);
  if (rowBytes <= 0) return false;
  const int shmid = shmget(IPC_PRIVATE, static_cast<size_t>(rowBytes) * static_cast<size_t>(height),
                           IPC_CREAT | 0600);
  if (shmid < 0) return false;
  void* address = shmat(shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(shmid, IPC_RMID, nullptr);
    return false;
  }
  // A server on another machine or in another IPC namespace cannot attach
  // the segment: it answers with an error.
  const xcb_shm_seg_t segment = xcb_generate_id(x.connection);
  xcb_generic_error_t* error =
      xcb_request_check(x.connection, xcb_shm_attach_checked(x.connection, segment, shmid, 0));
  // Gone from the system once both sides let go, whatever ends the program.
  shmctl(shmid, IPC_RMID, nullptr);
  if (error != nullptr || xcb_connection_has_error(x.connection)) {
    std::free(error);
    shmdt(address);
    return false;
  }
  x.segment = segment;
  x.pixels = static_cast<uint32_t*>(address);
  x.pitch = rowBytes / 4;
  x.putOut = false;
  width_ = width;
  height_ = height;
  return true;
}

void X11Framebuffer::Free() {
  Parts& x = *x_;
  if (x.segment == 0) return;
  xcb_shm_detach(x.connection, x.segment);
  // A round trip: the server is done with the segment.
  std::free(xcb_get_input_focus_reply(x.connection, xcb_get_input_focus(x.connection), nullptr));
  shmdt(x.pixels);
  x.segment = 0;
  x.pixels = nullptr;
  x.putOut = false;
  width_ = height_ = 0;
}

void X11Framebuffer::WaitLastPut() {
  Parts& x = *x_;
  if (!x.putOut) return;
  // One read takes what came; the completion is there unless the server is
  // behind.
  x.Take(xcb_poll_for_event(x.connection));
  if (!x.putOut) return;
  // Behind: a round trip waits for it, as SDL's surface always did. The
  // completion came before the reply and waits in the queue: taken now, it
  // is not found at the next present in place of that one's.
  ++serverWaits_;
  std::free(xcb_get_input_focus_reply(x.connection, xcb_get_input_focus(x.connection), nullptr));
  x.Take(xcb_poll_for_queued_event(x.connection));
  x.putOut = false;
}

uint32_t* X11Framebuffer::Pixels(int width, int height, bool& fresh) {
  fresh = false;
  if (!x_ || width <= 0 || height <= 0) return nullptr;
  Parts& x = *x_;
  if (xcb_connection_has_error(x.connection)) return nullptr;
  if (x.segment == 0 || width != width_ || height != height_) {
    Free();
    if (!Make(width, height)) return nullptr;
    fresh = true;
  } else {
    WaitLastPut();
  }
  return x.pixels;
}

int X11Framebuffer::Pitch() const { return x_ ? x_->pitch : 0; }

uint32_t X11Framebuffer::MapRgb(uint8_t r, uint8_t g, uint8_t b) const {
  const Parts& x = *x_;
  return static_cast<uint32_t>(r) << x.redShift | static_cast<uint32_t>(g) << x.greenShift |
         static_cast<uint32_t>(b) << x.blueShift;
}

void X11Framebuffer::Put(const SDL_Rect* rects, int count) {
  Parts& x = *x_;
  if (x.segment == 0 || count <= 0) return;
  const auto u16 = [](int v) { return static_cast<uint16_t>(v); };
  const auto s16 = [](int v) { return static_cast<int16_t>(v); };
  // The server's word comes for the last only: it does the puts in order.
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    const xcb_void_cookie_t put =
        xcb_shm_put_image(x.connection, x.window, x.gc, u16(x.pitch), u16(height_), u16(r.x),
                          u16(r.y), u16(r.w), u16(r.h), s16(r.x), s16(r.y), x.depth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, i == count - 1, x.segment, 0);
    x.lastPut = put.sequence;
  }
  x.putOut = true;
  xcb_flush(x.connection);
}

#else  // no X11 in this SDL: SDL's surface it is

struct X11Framebuffer::Parts {};
X11Framebuffer::X11Framebuffer() = default;
X11Framebuffer::~X11Framebuffer() = default;
void X11Framebuffer::Detach() {}
bool X11Framebuffer::Attach(SDL_Window*) { return false; }
uint32_t* X11Framebuffer::Pixels(int, int, bool& fresh) {
  fresh = false;
  return nullptr;
}
int X11Framebuffer::Pitch() const { return 0; }
uint32_t X11Framebuffer::MapRgb(uint8_t, uint8_t, uint8_t) const { return 0; }
void X11Framebuffer::Put(const SDL_Rect*, int) {}

#endif

}  // namespace kit
