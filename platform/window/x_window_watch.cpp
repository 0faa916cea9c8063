#include "platform/window/x_window_watch.h"

#include <SDL_syswm.h>

#if SOSHOJIN_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>

namespace plat {

namespace {

struct XWatch {
  bool started = false;
  Display* display = nullptr;  // of the watched window
  Window window = 0;
  KeyCode f11 = 0, enter = 0;
  bool gone = false, lost = false, refusalTold = false, keyReleased = false;
};

XWatch& Watch() {
  static XWatch watch;
  return watch;
}

// Called inside Xlib for each refused request: it must return, and may not ask the server
// anything. Requests about the game's own window after another program destroyed it are
// expected; any other refusal is said once and the game goes on.
extern "C" int OnXError(Display* display, XErrorEvent* e) {
  XWatch& w = Watch();
  const bool aboutOurWindow = w.window != 0 && e->resourceid == w.window;
  if (aboutOurWindow && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    w.gone = true;
    return 0;
  }
  if (w.gone || w.refusalTold) return 0;
  w.refusalTold = true;
  char text[128] = "";
  XGetErrorText(display, e->error_code, text, sizeof text);
  std::fprintf(stderr, "soshojin: the X server refused a request of the game (%s, request %d); going on\n", text,
               e->request_code);
  return 0;
}

// Called inside Xlib when the connection breaks. Xlib marks the display broken (every later
// call on it returns at once) and then calls the exit handler below, which returns as well:
// the game carries on to its next frame, where the window's pump turns the loss into the
// close request, so the unfinished game is kept by the one path that keeps it on a close.
extern "C" int OnXIOError(Display* display) {
  XWatch& w = Watch();
  if (!w.lost) {
    const char* name = DisplayString(display);
    std::fprintf(stderr,
                 "soshojin: the connection to the X display '%s' was lost (its X server ended or cut the game off)\n",
                 name ? name : "");
    std::fflush(stderr);
  }
  w.lost = true;
  return 0;
}

extern "C" void OnXIOErrorExit(Display* display, void*) {
  // Xlib took the display's user lock for the handlers; no other thread of ours uses X,
  // but give it back so that closing the display later cannot wait on it.
  XUnlockDisplay(display);
}

}  // namespace

void StartXErrorHandling() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "x11") != 0) return;
  Watch().started = true;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
}

void WatchXWindow(SDL_Window* window) {
  XWatch& w = Watch();
  if (!w.started) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  w.display = info.info.x11.display;
  w.window = info.info.x11.window;
  w.f11 = XKeysymToKeycode(w.display, XK_F11);
  w.enter = XKeysymToKeycode(w.display, XK_Return);
  // Without this, Xlib's default exit handler would end the program after ours returned.
  XSetIOErrorExitHandler(w.display, OnXIOErrorExit, nullptr);
  // The handlers again, in case SDL put its own in place while it made the window.
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void HandleXEvent(const SDL_SysWMmsg& msg) {
  XWatch& w = Watch();
  if (msg.subsystem != SDL_SYSWM_X11 || w.window == 0) return;
  const XEvent& e = msg.msg.x11.event;
  if (e.type == DestroyNotify && e.xdestroywindow.window == w.window) w.gone = true;
  if (e.type == KeyRelease && e.xkey.keycode != 0 && (e.xkey.keycode == w.f11 || e.xkey.keycode == w.enter)) {
    w.keyReleased = true;
  }
}

bool XWindowGone() { return Watch().gone; }

bool XDisplayLost() { return Watch().lost; }

bool TakeFullscreenKeyRelease() {
  const bool released = Watch().keyReleased;
  Watch().keyReleased = false;
  return released;
}

}  // namespace plat

#else  // a build without Xlib (a port): SDL's own handling

namespace plat {

void StartXErrorHandling() {}
void WatchXWindow(SDL_Window*) {}
void HandleXEvent(const SDL_SysWMmsg&) {}
bool XWindowGone() { return false; }
bool XDisplayLost() { return false; }
bool TakeFullscreenKeyRelease() { return false; }

}  // namespace plat

#endif
