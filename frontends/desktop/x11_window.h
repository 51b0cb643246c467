// The window's fate on X11: another program (a window manager, a script) may destroy the game's
// window at any moment. X then reports the game's next requests on it as errors, whose default
// handler prints them and ends the process; watched, they end the game as a close does.
#pragma once

#include <SDL.h>

namespace desktop {

// Once `window` is open and has its renderer: X errors about it mark it lost instead of ending the process; errors
// about anything else go to the handler that was there before. Nothing happens off X11.
void watchX11Window(SDL_Window* window);

// Whether another program destroyed the watched window.
bool x11WindowLost();

// Waits until X has answered every request made so far. Called once the window is destroyed:
// SDL puts the old error handler back when it quits, so errors from the window's end must have
// arrived by then.
void settleX11();

}  // namespace desktop
