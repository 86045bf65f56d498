#include "platform/hosts/sdl/x11_framebuffer.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace kit {

#if defined(SDL_VIDEO_DRIVER_X11)

struct X11Framebuffer::Parts {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  int completionType = 0;
  int redShift = 0, greenShift = 0, blueShift = 0;
  // The image and its segment: the image keeps a pointer to the segment's
  // description, so both live here together.
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  unsigned long lastPut = 0;  // the request number of the last put
  bool putOut = false;        // a put the server may not have finished
};

namespace {

// An error the server answers a request with is otherwise the end of the
// program (Xlib's default handler); where it is expected, it is let pass.
int LetPass(Display*, XErrorEvent*) { return 0; }

// The shift of an 8-bit colour channel in a pixel; -1 for any other mask.
int ChannelShift(unsigned long mask) {
  for (int shift = 0; shift <= 24; ++shift)
    if (mask == 0xffUL << shift) return shift;
  return -1;
}

}  // namespace

X11Framebuffer::X11Framebuffer() = default;
X11Framebuffer::~X11Framebuffer() { Detach(); }

void X11Framebuffer::Detach() {
  if (!x_) return;
  Free();
  XFreeGC(x_->display, x_->gc);
  x_.reset();
}

bool X11Framebuffer::Attach(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = info.info.x11.display;
  int major = 0, minor = 0;
  Bool pixmaps = False;
  XWindowAttributes attributes;
  // SDL takes a DirectColor visual where there is one, with a straight ramp
  // in its colour map: its pixels are made as TrueColor's are.
  if (!XShmQueryVersion(display, &major, &minor, &pixmaps) ||
      XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
    return false;
  auto parts = std::make_unique<Parts>();
  parts->redShift = ChannelShift(attributes.visual->red_mask);
  parts->greenShift = ChannelShift(attributes.visual->green_mask);
  parts->blueShift = ChannelShift(attributes.visual->blue_mask);
  if (parts->redShift < 0 || parts->greenShift < 0 || parts->blueShift < 0) return false;
  parts->display = display;
  parts->window = info.info.x11.window;
  parts->visual = attributes.visual;
  parts->depth = attributes.depth;
  parts->completionType = XShmGetEventBase(display) + ShmCompletion;
  parts->gc = XCreateGC(display, parts->window, 0, nullptr);
  x_ = std::move(parts);
  // The first image tells whether the server shares memory with us at all.
  if (Make(attributes.width, attributes.height)) return true;
  Detach();
  return false;
}

bool X11Framebuffer::Make(int width, int height) {
  Parts& x = *x_;
  XImage* image = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap,
                                  nullptr, &x.segment, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height));
  if (image == nullptr) return false;
  if (image->bits_per_pixel != 32 || image->bytes_per_line % 4 != 0) {
    XDestroyImage(image);
    return false;
  }
  x.segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height,
                           IPC_CREAT | 0600);
  if (x.segment.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  void* address = shmat(x.segment.shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(x.segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return false;
  }
  x.segment.shmaddr = image->data = static_cast<char*>(address);
  x.segment.readOnly = False;
  // A server on another machine or in another IPC namespace cannot attach
  // the segment: its error is let pass, and the segment's count of attaches
  // tells whether it did.
  XSync(x.display, False);  // earlier requests' errors go where they belong
  const XErrorHandler before = XSetErrorHandler(LetPass);
  XShmAttach(x.display, &x.segment);
  XSync(x.display, False);
  XSetErrorHandler(before);
  shmid_ds status{};
  const bool shared = shmctl(x.segment.shmid, IPC_STAT, &status) == 0 && status.shm_nattch >= 2;
  // Gone from the system once both sides let go, whatever ends the program.
  shmctl(x.segment.shmid, IPC_RMID, nullptr);
  if (!shared) {
    shmdt(address);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  x.image = image;
  x.putOut = false;
  width_ = width;
  height_ = height;
  return true;
}

void X11Framebuffer::Free() {
  Parts& x = *x_;
  if (x.image == nullptr) return;
  XShmDetach(x.display, &x.segment);
  XSync(x.display, False);  // the server is done with the segment
  shmdt(x.segment.shmaddr);
  x.image->data = nullptr;
  XDestroyImage(x.image);
  x.image = nullptr;
  x.putOut = false;
  width_ = height_ = 0;
}

bool X11Framebuffer::LastPutDone() const {
  const Parts& x = *x_;
  // Request numbers wrap around: the difference tells which came first.
  return !x.putOut || static_cast<long>(XLastKnownRequestProcessed(x.display) - x.lastPut) >= 0;
}

uint32_t* X11Framebuffer::Pixels(int width, int height, bool& fresh) {
  fresh = false;
  if (!x_ || width <= 0 || height <= 0) return nullptr;
  Parts& x = *x_;
  if (x.image == nullptr || width != width_ || height != height_) {
    Free();
    if (!Make(width, height)) return nullptr;
    fresh = true;
  } else if (!LastPutDone()) {
    // Its completion may have come since the last look; else wait for it.
    XEventsQueued(x.display, QueuedAfterReading);
    if (!LastPutDone()) XSync(x.display, False);
  }
  x.putOut = false;
  return reinterpret_cast<uint32_t*>(x.image->data);
}

int X11Framebuffer::Pitch() const { return x_ && x_->image ? x_->image->bytes_per_line / 4 : 0; }

uint32_t X11Framebuffer::MapRgb(uint8_t r, uint8_t g, uint8_t b) const {
  const Parts& x = *x_;
  return static_cast<uint32_t>(r) << x.redShift | static_cast<uint32_t>(g) << x.greenShift |
         static_cast<uint32_t>(b) << x.blueShift;
}

void X11Framebuffer::Put(const SDL_Rect* rects, int count) {
  Parts& x = *x_;
  if (x.image == nullptr || count <= 0) return;
  // The server's word comes for the last only: it does the puts in order.
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    XShmPutImage(x.display, x.window, x.gc, x.image, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), i == count - 1);
  }
  x.lastPut = NextRequest(x.display) - 1;
  x.putOut = true;
  XFlush(x.display);
}

bool X11Framebuffer::ReadServer() {
  Parts& x = *x_;
  XEventsQueued(x.display, QueuedAfterReading);
  XEvent completion;
  // Found in the queue without reading again; when it is not there, SDL's
  // pump has events to read anyway.
  if (XQLength(x.display) > 0) XCheckTypedEvent(x.display, x.completionType, &completion);
  return XQLength(x.display) > 0;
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
bool X11Framebuffer::ReadServer() { return true; }

#endif

}  // namespace kit
