// How the desktop's SDL events reach the device shell: the three device keys, the application going
// to the background (the deactivate notification), and the architecture the game reads.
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

// The application goes to the background: only the system says so (a phone's or a tablet's,
// SDL_APP_WILLENTERBACKGROUND, then SDL_APP_DIDENTERBACKGROUND), never a desktop session, where a
// window that loses the focus or is minimised is still the player's (another window in front, the
// game left for later). One trip to the background is one deactivation, whichever of the two
// notifications comes first; coming back to the foreground ends the trip.
class Backgrounding {
public:
    // Whether `e` sends the application to the background now.
    bool deactivates(const SDL_Event& e) {
        switch (e.type) {
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                if (away_) return false;
                away_ = true;
                return true;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND: away_ = false; return false;
            default: return false;
        }
    }

private:
    bool away_ = false;
};

// The build target's architecture. For tests only, MATCHFIX_TEST_ARCH stands in for it (so that
// an "ARM" run can be tried on another machine).
inline std::string architecture() {
    const char* forced = std::getenv("MATCHFIX_TEST_ARCH");
    return forced ? std::string(forced) : shell::buildArchitecture();
}

}  // namespace desktop
