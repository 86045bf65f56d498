// The window's picture on an X server on this machine: a shared-memory
// image the host draws into and puts with no round trip. SDL's own window
// surface waits for the server after every put (XSync), which holds the
// programs' thread for as long as the server is busy. Here the server's
// completion event comes back while the host sleeps, on a connection of
// the picture's own, and is read before the next drawing; only a present
// that finds the last put unfinished waits for the server, as SDL always
// did.
// Where the server cannot share memory with us (a remote display, another
// IPC namespace), Attach says no and SDL's surface stays.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace kit {

class X11Framebuffer {
 public:
  X11Framebuffer();
  ~X11Framebuffer();
  X11Framebuffer(const X11Framebuffer&) = delete;
  X11Framebuffer& operator=(const X11Framebuffer&) = delete;

  // Takes over the window's presents; false where it cannot.
  bool Attach(SDL_Window* window);
  bool Attached() const { return x_ != nullptr; }
  // Gives the window back to SDL's surface.
  void Detach();

  // The pixels of a width x height picture (the window's real size), once
  // the server is done with the last put; made anew (black, fresh set) when
  // the size changed. nullptr when no image can be made: then the host goes
  // back to SDL's surface. Pitch in pixels.
  uint32_t* Pixels(int width, int height, bool& fresh);
  int Pitch() const;
  uint32_t MapRgb(uint8_t r, uint8_t g, uint8_t b) const;

  // Puts these rectangles of the picture into the window and sends them off.
  void Put(const SDL_Rect* rects, int count);
  // How many times a drawing found the last put unfinished and waited for
  // the server.
  int ServerWaits() const { return serverWaits_; }

 private:
  struct Parts;  // the X side: connection, window, shared segment
  bool Make(int width, int height);
  void Free();
  void WaitLastPut();

  std::unique_ptr<Parts> x_;
  int width_ = 0, height_ = 0;
  int serverWaits_ = 0;
};

}  // namespace kit
