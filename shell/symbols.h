// The library of symbols that the root timeline places, and what play needs of each: its hit
// bounds and its press cue (symbolPlay). Each placed instance shows one symbol with one integer
// parameter; assets/ draws every symbol and says how far its drawing reaches. Positions are the
// placement's: a symbol is drawn around its instance's position (matches and buttons centred on
// it, backdrops and full-screen art from the stage origin).
#pragma once

#include <cstdint>
#include <iterator>

#include "board/records.h"
#include "runtime/player.h"
#include "runtime/timeline.h"

namespace shell {

enum class Symbol : std::uint16_t {
    None = 0,
    Backdrop,         // full stage; param: Backdrop
    MenuTitle,        // the game's name on the main menu
    MenuButton,       // param: MenuChoice
    HowToPlay,        // the rules in a few sentences, with a small drawing of a move
    BackButton,       // how-to-play's way back to the main menu
    LevelTitle,       // param: catalogue index 0..59 (tier and number)
    GridGuides,       // faint empty slots of a level's digit places; param: GridId
    Operator,         // param: '+' or '-' | (GridId << 8); centred in its gap
    Equals,           // param: GridId; centred in its gap
    MatchH,           // a horizontal match; param: GridId (its length follows the grid's spans)
    MatchV,           // a vertical match; param: GridId
    NextButton,       // level buttons
    PrevButton,       // param: PrevTo
    LevelMenuButton,
    Success,          // a success sequence, over its frames; param: success index (catalogue order)
    SolvedGlow,       // the board lit while a success sequence plays, below the pieces; param: success index
    EndScreen,        // param: Tier (the hard one is a short celebration)
    EndButton,        // param: EndChoice
    PhoneMenu,        // the overlay that the menu key shows
    PhoneMenuExit,    // its exit button
    FocusRing,        // keyboard play's focus (frontends/middle/keyboard.h); param: focusRingParam
    Count
};

// The sound cues, which belong to symbols and frames like the art: a piece's press, a release
// that leaves a piece on a snap or home, the first frame of a success sequence, the hard end
// screen's first frame, a button's press. assets/ says how each one sounds.
enum class Cue : rt::Cue { Tick, Click, Chime, BrightChime, Tap, Count };
inline constexpr const char* kCueNames[] = {"tick", "click", "chime", "bright_chime", "tap"};
static_assert(std::size(kCueNames) == static_cast<std::size_t>(Cue::Count));
constexpr rt::Cue cue(Cue c) { return static_cast<rt::Cue>(c); }
// The cue's name as scenario scripts print it, or "?" for a number that names no cue.
constexpr const char* cueName(rt::Cue c) { return c < std::size(kCueNames) ? kCueNames[c] : "?"; }

enum class Backdrop : std::int32_t { Menu, HowToPlay, Easy, Medium, Hard, EasyEnd, MediumEnd, HardEnd };
enum class MenuChoice : std::int32_t { Easy, Medium, Hard, HowToPlay };
enum class EndChoice : std::int32_t { ToMedium, ToHard, ToMenu };
enum class PrevTo : std::int32_t { Level, Menu };
using board::GridId;

constexpr rt::SymbolRef symbol(Symbol s, std::int32_t param = 0) { return {static_cast<std::uint16_t>(s), param}; }
template <class E>
constexpr rt::SymbolRef symbol(Symbol s, E param) {
    return symbol(s, static_cast<std::int32_t>(param));
}
constexpr Symbol symbolOf(rt::SymbolRef r) { return static_cast<Symbol>(r.symbol); }
// The grid of a parameter that carries one in its low byte (matches, guides, signs); Easy for
// a byte that names none.
constexpr GridId gridOf(std::int32_t param) {
    const auto g = static_cast<unsigned>(param) & 0xffu;
    return g <= static_cast<unsigned>(GridId::Hard) ? static_cast<GridId>(g) : GridId::Easy;
}

// The focus ring's parameter: the size of what it surrounds (its hit area, in whole stage px up to
// 4095 a side), and whether a piece is held.
constexpr std::int32_t focusRingParam(int width, int height, bool held) {
    const auto side = [](int v) { return v < 0 ? 0 : v > 0xfff ? 0xfff : v; };
    return side(width) | side(height) << 12 | (held ? 1 << 24 : 0);
}
constexpr int focusRingWidth(std::int32_t param) { return param & 0xfff; }
constexpr int focusRingHeight(std::int32_t param) { return (param >> 12) & 0xfff; }
constexpr bool focusRingHeld(std::int32_t param) { return (param >> 24 & 1) != 0; }

// Where a symbol can be hit and the cue its press plays, for the runtime (rt::Player).
rt::SymbolPlay symbolPlay(rt::SymbolRef symbol);

// The sizes that the hit bounds and the art both follow.
namespace sizes {
// A match's length follows the spans of its grid (170 in easy and medium, 140 in hard), a little
// shorter so that the matches of one digit do not touch.
constexpr double matchLength(GridId g) { return g == GridId::Hard ? 124 : 150; }
// The hit area is wider than the match, so that a finger finds it.
inline constexpr double kMatchHitThickness = 44;

struct Size {
    double w, h;
};
inline constexpr Size kMenuButton{300, 70};
inline constexpr Size kBackButton{260, 70};
inline constexpr Size kEndButton{280, 70};
inline constexpr Size kLevelButton{200, 64};
inline constexpr Size kLevelMenuButton{160, 56};
// The phone menu's panel (its hit area), centred on the overlay's position: it covers the main
// menu's Easy and Medium buttons whole and ends, its shadow too, above the Hard button.
inline constexpr Size kPhoneMenu{420, 244};
inline constexpr Size kPhoneMenuExit{220, 64};
}  // namespace sizes

// Where fixed things stand on the stage (1320 x 720). Pieces lie within x 40..1275, y 140..490.
namespace layout {
inline constexpr rt::Point kMenuTitle{660, 150};
inline constexpr rt::Point kMenuButtons[4] = {{660, 300}, {660, 390}, {660, 480}, {660, 570}};  // MenuChoice order
inline constexpr rt::Point kBack{660, 600};
inline constexpr rt::Point kLevelTitle{660, 48};
inline constexpr rt::Point kPrev{150, 600};
inline constexpr rt::Point kNext{1170, 600};
inline constexpr rt::Point kLevelMenu{1170, 48};
inline constexpr rt::Point kEndButtons[2] = {{460, 560}, {860, 560}};
inline constexpr rt::Point kEndButtonSingle{660, 560};
inline constexpr rt::Point kPhoneMenu{660, 314};
inline constexpr rt::Point kPhoneMenuExit{660, 366};
// The ad network's standard banner, bottom centre; no button ever overlaps it.
inline constexpr rt::Rect kBannerSlot{500, 670, 820, 720};
}  // namespace layout

}  // namespace shell
