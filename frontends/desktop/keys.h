// The desktop's keys for keyboard play and for quitting: SDL's key events mapped to the middle
// end's keys (frontends/middle/keyboard.h), and Ctrl+Q, the desktop's quit key. Both are default
// actions, carried out when the runtime's key-down left them uncancelled (main.cpp).
#pragma once

#include <SDL.h>

#include "frontends/middle/keyboard.h"

namespace desktop {

// Tab (Shift+Tab back), the arrows, Enter or Space, Escape; with Ctrl, Alt or the system key held
// a key is another shortcut (Alt+Enter is full screen), not keyboard play's.
inline middle::Key playKey(const SDL_Keysym& key) {
    if ((key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return middle::Key::None;
    switch (key.sym) {
        case SDLK_TAB: return (key.mod & KMOD_SHIFT) != 0 ? middle::Key::Previous : middle::Key::Next;
        case SDLK_LEFT: return middle::Key::Left;
        case SDLK_RIGHT: return middle::Key::Right;
        case SDLK_UP: return middle::Key::Up;
        case SDLK_DOWN: return middle::Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return middle::Key::Press;
        case SDLK_ESCAPE: return middle::Key::Escape;
        default: return middle::Key::None;
    }
}

// Ctrl+Q: quits as the window's close does.
inline bool isQuitKey(const SDL_Keysym& key) {
    return key.sym == SDLK_q && (key.mod & KMOD_CTRL) != 0 && (key.mod & (KMOD_ALT | KMOD_GUI)) == 0;
}

}  // namespace desktop
