// Watching the game's X11 window for its destruction by another program, and asking whether a
// window manager runs (see x11_window.h).
#include "frontends/desktop/x11_window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace desktop {

namespace {

bool lost = false;

#if defined(SDL_VIDEO_DRIVER_X11)
Display* display = nullptr;
Window watched = 0;
XErrorHandler previous = nullptr;
bool asking = false;  // while a question about other windows is answered: a window gone is no fault

// Called by Xlib in the middle of whatever SDL call met the error: it may only take note.
int onXError(Display* from, XErrorEvent* error) {
    // Once the window is gone, every error that follows (its drawing, its input, its destruction
    // at the end) comes from it.
    if (lost || ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watched)) {
        lost = true;
        return 0;
    }
    if (asking && error->error_code == BadWindow) return 0;
    return previous ? previous(from, error) : 0;
}

// Every X event that SDL reads passes here as it is queued, as a window-manager event (which the
// game's loop then passes over): the window's destruction is noted. (A watch, not a filter:
// setting a filter would throw away what is queued already.)
int onEvent(void*, SDL_Event* e) {
    if (e->type != SDL_SYSWMEVENT) return 0;
    const SDL_SysWMmsg* m = e->syswm.msg;
    if (m && m->subsystem == SDL_SYSWM_X11 && m->msg.x11.event.type == DestroyNotify &&
        m->msg.x11.event.xdestroywindow.window == watched)
        lost = true;
    return 0;
}

// The window whose id the root's (or that window's own) property holds, or 0.
Window windowProperty(Window of, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window w = 0;
    if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        w = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return w;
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
    SDL_AddEventWatch(onEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

bool x11WindowLost() { return lost; }

bool x11WindowGone() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!display || lost) return lost;
    XWindowAttributes attributes;
    // A window that is gone answers BadWindow, which onXError takes for its loss.
    if (!XGetWindowAttributes(display, watched, &attributes)) lost = true;
#endif
    return lost;
}

void settleX11() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (display) XSync(display, False);
#endif
}

Borders x11FrameExtents(SDL_Window* window) {
    Borders b;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return b;
    Display* d = info.info.x11.display;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, info.info.x11.window, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4 && data) {
        const long* v = reinterpret_cast<const long*>(data);  // left, right, top, bottom
        b = {static_cast<int>(v[2]), static_cast<int>(v[0]), static_cast<int>(v[3]), static_cast<int>(v[1])};
    }
    if (data) XFree(data);
#else
    (void)window;
#endif
    return b;
}

bool x11WindowManagerRunning() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!display) return false;
    // A window manager names a window of its own on the root, which names itself in turn.
    // (A window manager that has ended may leave its window's id behind.)
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    asking = true;
    const Window w = windowProperty(DefaultRootWindow(display), check);
    const bool running = w != 0 && windowProperty(w, check) == w;
    asking = false;
    return running;
#else
    return false;
#endif
}

}  // namespace desktop
