// How the desktop's SDL events reach the device shell: the three device keys, the window going to
// the background (the deactivate notification), and the architecture the game reads.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "runtime/player.h"
#include "shell/game.h"

namespace desktop {

// The runtime's key codes: SDL's AC Back, Menu (and Application) and AC Search keys are the
// device keys; any other key arrives with its SDL keycode.
inline int keyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_AC_BACK: return rt::keys::kBack;
        case SDLK_MENU:
        case SDLK_APPLICATION: return rt::keys::kMenu;
        case SDLK_AC_SEARCH: return rt::keys::kSearch;
        default: return key;
    }
}

// The application goes to the background: its window is minimised or loses the focus, or (on a
// phone) the system sends it there. Not "hidden": on X11 SDL reports that while it creates the
// window, before anything shows; a window that really goes away loses the focus too.
inline bool goesToBackground(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: return true;
        default: return false;
    }
}

// The build target's architecture. For tests only, MATCHFIX_TEST_ARCH stands in for it (so that
// an "ARM" run can be tried on another machine).
inline std::string architecture() {
    const char* forced = std::getenv("MATCHFIX_TEST_ARCH");
    return forced ? std::string(forced) : shell::buildArchitecture();
}

}  // namespace desktop
