#include "assets/symbols.h"

#include "shell/symbols.h"

namespace assets {

namespace {

// A match's length follows the spans of its grid: 170 between rows and columns in easy and
// medium, 140 in hard. The hit area is wider than the match, so that a finger finds it.
constexpr double matchLength(shell::GridId g) { return g == shell::GridId::Hard ? 124 : 150; }
constexpr double kMatchHitThickness = 44;

}  // namespace

rt::SymbolInfo symbolInfo(rt::SymbolRef ref) {
    using shell::Symbol;
    const auto grid = static_cast<shell::GridId>(ref.param);
    switch (shell::symbolOf(ref)) {
        case Symbol::MatchH: return {rt::centredRect(matchLength(grid), kMatchHitThickness)};
        case Symbol::MatchV: return {rt::centredRect(kMatchHitThickness, matchLength(grid))};
        case Symbol::MenuButton: return {rt::centredRect(300, 70)};
        case Symbol::BackButton:
        case Symbol::EndButton: return {rt::centredRect(260, 70)};
        case Symbol::NextButton:
        case Symbol::PrevButton: return {rt::centredRect(200, 64)};
        case Symbol::LevelMenuButton: return {rt::centredRect(160, 56)};
        case Symbol::PhoneMenuExit: return {rt::centredRect(220, 64)};
        case Symbol::PhoneMenu: return {rt::centredRect(420, 260)};
        case Symbol::Success:
        case Symbol::EndScreen: return {{}, true};
        default: return {};
    }
}

}  // namespace assets
