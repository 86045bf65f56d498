// An X server of the test's own (Xvfb, no window manager) of a chosen size,
// ended with the test; a window manager on it when the test asks for one.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace own_x {

class Server {
 public:
  // Empty Display() when Xvfb could not start. options: more of Xvfb's
  // arguments ("-extension", "MIT-SHM" to take that one away, say).
  Server(int width, int height, const std::vector<std::string>& options = {}) {
    // Xvfb picks a free display and writes its number to the pipe.
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<const char*> argv = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                     screen.c_str(), "-nolisten",  "tcp"};
    for (const std::string& option : options) argv.push_back(option.c_str());
    argv.push_back(nullptr);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv.data()), environ);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (spawned != 0) pid_ = 0;
    if (!number.empty()) display_ = ":" + number;
  }
  ~Server() {
    if (windowManager_ > 0) {
      kill(windowManager_, SIGTERM);
      waitpid(windowManager_, nullptr, 0);
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  const std::string& Display() const { return display_; }

  // Starts openbox on the server and waits until it manages the screen;
  // false when there is none to start.
  bool StartWindowManager() {
    if (display_.empty()) return false;
    const std::string assignment = "DISPLAY=" + display_;
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(assignment.c_str()));
    env.push_back(nullptr);
    const char* argv[] = {"openbox", nullptr};
    if (posix_spawnp(&windowManager_, "openbox", nullptr, nullptr, const_cast<char**>(argv),
                     env.data()) != 0) {
      windowManager_ = 0;
      return false;
    }
    ::Display* x = XOpenDisplay(display_.c_str());
    if (x == nullptr) return false;
    // The work area is among the last things it sets as it starts; a window
    // mapped before it is done may never be mapped at all.
    const Atom workArea = XInternAtom(x, "_NET_WORKAREA", False);
    bool managed = false;
    for (int i = 0; i < 100 && !managed; ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, left = 0;
      unsigned char* data = nullptr;
      managed = XGetWindowProperty(x, DefaultRootWindow(x), workArea, 0, 4, False, XA_CARDINAL,
                                   &type, &format, &count, &left, &data) == Success &&
                count == 4;
      if (data != nullptr) XFree(data);
      if (!managed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(x);
    if (managed) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return managed;
  }

 private:
  pid_t pid_ = 0;
  pid_t windowManager_ = 0;
  std::string display_;
};

// The window of that name on the display, a window manager's frames
// looked into; 0 when there is none.
inline Window WindowNamed(::Display* display, const char* wanted, Window under = 0,
                          int depth = 4) {
  if (under == 0) under = DefaultRootWindow(display);
  Window root = 0, parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(display, under, &root, &parent, &children, &count);
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      if (std::string(name) == wanted) found = children[i];
      XFree(name);
    }
    if (found == 0 && depth > 1) found = WindowNamed(display, wanted, children[i], depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace own_x
