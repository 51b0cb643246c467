// Watching the game's X11 window for its destruction by another program (see x11_window.h).
#include "frontends/desktop/x11_window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace desktop {

namespace {

bool lost = false;

#if defined(SDL_VIDEO_DRIVER_X11)
Display* display = nullptr;
Window watched = 0;
XErrorHandler previous = nullptr;

// Called by Xlib in the middle of whatever SDL call met the error: it may only take note.
int onXError(Display* from, XErrorEvent* error) {
    // Once the window is gone, every error that follows (its drawing, its input, its destruction
    // at the end) comes from it.
    if (lost || ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watched)) {
        lost = true;
        return 0;
    }
    return previous ? previous(from, error) : 0;
}
#endif

}  // namespace

void watchX11Window(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    watched = info.info.x11.window;
    previous = XSetErrorHandler(onXError);
#else
    (void)window;
#endif
}

bool x11WindowLost() { return lost; }

void settleX11() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display) XSync(display, False);
#endif
}

}  // namespace desktop
