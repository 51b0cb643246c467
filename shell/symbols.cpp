// What play needs of each symbol: its hit bounds and its press cue. The art draws within the
// same sizes (shell::sizes) and says for itself how far its drawing reaches (assets/symbols.h).
#include "shell/symbols.h"

namespace shell {

rt::SymbolPlay symbolPlay(rt::SymbolRef ref) {
    using namespace sizes;
    constexpr rt::Cue tick = cue(Cue::Tick), tap = cue(Cue::Tap);
    const auto around = [](Size s) { return rt::centredRect(s.w, s.h); };
    const double length = matchLength(gridOf(ref.param));
    switch (symbolOf(ref)) {
        case Symbol::MatchH: return {rt::centredRect(length, kMatchHitThickness), tick};
        case Symbol::MatchV: return {rt::centredRect(kMatchHitThickness, length), tick};
        case Symbol::MenuButton: return {around(kMenuButton), tap};
        case Symbol::BackButton: return {around(kBackButton), tap};
        case Symbol::EndButton: return {around(kEndButton), tap};
        case Symbol::NextButton:
        case Symbol::PrevButton: return {around(kLevelButton), tap};
        case Symbol::LevelMenuButton: return {around(kLevelMenuButton), tap};
        case Symbol::PhoneMenuExit: return {around(kPhoneMenuExit), tap};
        case Symbol::PhoneMenu: return {around(kPhoneMenu)};  // the panel takes the pointer, silently
        default: return {};  // art: never hit
    }
}

}  // namespace shell
