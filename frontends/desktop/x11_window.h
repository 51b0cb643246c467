// The window's fate on X11: another program (a window manager, a script) may destroy the game's
// window at any moment. X then reports the game's next requests on it as errors, whose default
// handler prints them and ends the process; watched, they end the game as a close does. The
// window's destruction itself is noticed as it happens (its DestroyNotify), so that a game at
// rest, which sends X nothing, ends too. Once the window is known lost nothing may wait on it:
// SDL's own hiding and destroying of a window waits for X to report it unmapped, which for a
// window that no longer exists never comes.
// Also here: whether a window manager runs, which decides how the game goes full screen.
#pragma once

#include <SDL.h>

#include "frontends/desktop/view.h"

namespace desktop {

// What the window manager draws around `window` (its _NET_FRAME_EXTENTS, which it states before
// it shows the window): one round trip. Nothing without a window manager, or off X11.
Borders x11FrameExtents(SDL_Window* window);

// Once `window` is open and has its renderer: X errors about it mark it lost instead of ending the
// process, and so does its destruction; errors about anything else go to the handler that was
// there before. Nothing happens off X11.
void watchX11Window(SDL_Window* window);

// Whether another program destroyed the watched window, as far as the events and errors seen so
// far tell.
bool x11WindowLost();

// Asks X whether the watched window still exists (one round trip), and marks it lost if not.
// Before SDL is let at the window for the last time. False off X11.
bool x11WindowGone();

// Waits until X has answered every request made so far. Called once the window is destroyed:
// SDL puts the old error handler back when it quits, so errors from the window's end must have
// arrived by then.
void settleX11();

// Whether a window manager (one that follows the desktop's common conventions, as every current
// one does) manages the display's windows: one round trip. False off X11.
bool x11WindowManagerRunning();

}  // namespace desktop
