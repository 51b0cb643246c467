// The page's keys for keyboard play: a keydown's `key` (KeyboardEvent.key) and its modifiers
// mapped to the middle end's keys (frontends/middle/keyboard.h). With Ctrl, Alt or Meta held a key
// is the browser's or the system's shortcut (Ctrl+Tab, Alt+ArrowLeft), never keyboard play's.
#pragma once

#include <string_view>

#include "frontends/middle/keyboard.h"

namespace web {

struct KeyModifiers {
    bool shift = false, ctrl = false, alt = false, meta = false;
};

inline middle::Key playKey(std::string_view key, KeyModifiers m) {
    using middle::Key;
    if (m.ctrl || m.alt || m.meta) return Key::None;
    if (key == "Tab") return m.shift ? Key::Previous : Key::Next;
    if (key == "ArrowLeft" || key == "Left") return Key::Left;  // "Left" and the rest: older browsers' names
    if (key == "ArrowRight" || key == "Right") return Key::Right;
    if (key == "ArrowUp" || key == "Up") return Key::Up;
    if (key == "ArrowDown" || key == "Down") return Key::Down;
    if (key == "Enter" || key == " " || key == "Spacebar") return Key::Press;
    if (key == "Escape" || key == "Esc") return Key::Escape;
    return Key::None;
}

}  // namespace web
