// Symbol dispatch: how far each symbol's drawing reaches, for the runtime, and which piece of art
// draws it.
#include "assets/symbols.h"

#include "assets/art.h"
#include "assets/focus_ring.h"
#include "shell/symbols.h"

namespace assets {

namespace {

using shell::GridId;
using shell::Symbol;

// Reaches are measured from the symbol's own position, so a symbol drawn centred on that position
// has a box centred on the origin.
rt::Rect around(Size s) { return rt::centredRect(s.w, s.h); }

// Any number outside 0 to 2 becomes Easy, so -1 or 3 never turns into a Tier without a meaning.
// Reach and drawing both go through here and so agree on the tier.
board::Tier tierParam(std::int32_t param) {
    return param >= 0 && param <= 2 ? static_cast<board::Tier>(param) : board::Tier::Easy;
}

const char* menuChoiceText(std::int32_t choice) {
    switch (static_cast<shell::MenuChoice>(choice)) {
        case shell::MenuChoice::Easy: return "Easy";
        case shell::MenuChoice::Medium: return "Medium";
        case shell::MenuChoice::Hard: return "Hard";
        case shell::MenuChoice::HowToPlay: return "How to play";
    }
    // Reached by a number that matches no choice: the button is still drawn, with no words on it.
    return "";
}

// The numbers 0 to 2 are read directly as tiers, so the first menu choices and board::Tier must
// keep the same numbering. Every other number takes the neutral colours.
const TierStyle& menuChoiceStyle(std::int32_t choice) {
    return choice >= 0 && choice <= 2 ? tierStyle(static_cast<board::Tier>(choice)) : neutralStyle();
}

}  // namespace

// The rectangle is relative to the symbol's position. The first flag marks a drawing that changes
// with its frame, the second a still backdrop; both must match what drawSymbol does with the same
// symbol.
rt::SymbolDrawing symbolDrawing(rt::SymbolRef ref) {
    // How far the drawing of a match or a button reaches past its outline: the shadow's offset
    // and the smoothed edge, with room to spare.
    constexpr double kMatchReach = 10, kButtonReach = 8, kPanelReach = 14;
    auto button = [](Size s) { return rt::SymbolDrawing{rt::inflate(around(s), kButtonReach)}; };
    // Worked out before the switch for every symbol, though only the two matches use it, so gridOf
    // also receives params that mean something else.
    const GridId grid = shell::gridOf(ref.param);
    const double length = matchLength(grid), thickness = matchThickness(grid);
    switch (shell::symbolOf(ref)) {
        case Symbol::MatchH: return {rt::inflate(rt::centredRect(length, thickness), kMatchReach)};
        case Symbol::MatchV: return {rt::inflate(rt::centredRect(thickness, length), kMatchReach)};
        case Symbol::MenuButton: return button(kMenuButton);
        case Symbol::BackButton: return button(kBackButton);
        case Symbol::EndButton: return button(kEndButton);
        case Symbol::NextButton:
        case Symbol::PrevButton: return button(kLevelButton);
        case Symbol::LevelMenuButton: return button(kLevelMenuButton);
        case Symbol::PhoneMenuExit: return button(kPhoneMenuExit);
        case Symbol::PhoneMenu:  // its veil reaches over the whole stage
            // Shifting the stage by minus the menu's place cancels that place when the position is
            // added: a menu at (100, 50) gets a reach starting 100 left of and 50 above its
            // centre. This holds only while the menu stands at kPhoneMenu.
            return {rt::kStageRect.offset(rt::Point{} - shell::layout::kPhoneMenu)};
        case Symbol::Backdrop:
        case Symbol::GridGuides:
        case Symbol::MenuTitle:
        case Symbol::HowToPlay:
        case Symbol::LevelTitle:
        case Symbol::Operator:
        // None of these is given the frame by drawSymbol. One that began to animate would have to
        // leave this group and state a reach.
        case Symbol::Equals: return {{}, false, true};
        case Symbol::Success: return {rt::inflate(kSuccessBand, kPanelReach), true};
        case Symbol::SolvedGlow: return {kBoard, true};  // rings inside the board's edge
        case Symbol::EndScreen: return {endScreenReach(tierParam(ref.param)), true};
        case Symbol::FocusRing: return {focusRingReach(ref.param)};
        default: return {};
    }
}

// The meaning of `param` depends on the symbol: a grid, a choice, a tier or a packed pair.
void drawSymbol(rt::Canvas& c, rt::SymbolRef ref, rt::Point at, int frame) {
    const std::int32_t param = ref.param;
    const TierStyle& neutral = neutralStyle();
    // Full-screen art is drawn from the stage origin; a position moves it as a whole.
    auto fullScreen = [&](auto&& draw) {
        if (at.x == 0 && at.y == 0) return draw();
        // The save and restore keep the shift from carrying over to symbols drawn later on the
        // same canvas.
        c.save();
        c.translate(at.x, at.y);
        draw();
        c.restore();
    };
    switch (shell::symbolOf(ref)) {
        case Symbol::None:
        case Symbol::Count: break;
        case Symbol::Backdrop: fullScreen([&] { drawBackdrop(c, param); }); break;
        case Symbol::MenuTitle: drawMenuTitle(c, at); break;
        case Symbol::MenuButton: {
            const TierStyle& s = menuChoiceStyle(param);
            drawButton(c, at, kMenuButton, menuChoiceText(param), s.accent, s.accentDark, 32);
            break;
        }
        case Symbol::HowToPlay: fullScreen([&] { drawHowToPlay(c); }); break;
        case Symbol::BackButton: drawButton(c, at, kBackButton, "Back", neutral.accent, neutral.accentDark, 30, Arrow::Left); break;
        case Symbol::LevelTitle: drawLevelTitle(c, at, param); break;
        case Symbol::GridGuides: fullScreen([&] { drawGridGuides(c, shell::gridOf(param)); }); break;
        // The low byte is the sign's character and the bits above it give the grid: 299 is 256 +
        // 43, so it draws '+' (43) with grid param 1.
        case Symbol::Operator: drawOperator(c, at, static_cast<char>(param & 0xff), shell::gridOf(param >> 8)); break;
        case Symbol::Equals: drawEquals(c, at, shell::gridOf(param)); break;
        case Symbol::MatchH:
        case Symbol::MatchV: {
            const GridId g = shell::gridOf(param);
            // Length and thickness go in the same order for both directions, as the flag does the
            // turning; symbolDrawing swaps them instead.
            drawMatch(c, at, shell::symbolOf(ref) == Symbol::MatchV, matchLength(g), matchThickness(g));
            break;
        }
        case Symbol::NextButton: drawButton(c, at, kLevelButton, "Next", neutral.accent, neutral.accentDark, 28, Arrow::Right); break;
        case Symbol::PrevButton:
            // Only PrevTo::Menu changes the words; any other param reads "Previous".
            drawButton(c, at, kLevelButton, param == static_cast<std::int32_t>(shell::PrevTo::Menu) ? "Main menu" : "Previous",
                       neutral.accent, neutral.accentDark, 28, Arrow::Left);
            break;
        case Symbol::LevelMenuButton:
            drawButton(c, at, kLevelMenuButton, "Menu", neutral.accent, neutral.accentDark, 26);
            break;
        case Symbol::Success: fullScreen([&] { drawSuccess(c, param, frame); }); break;
        case Symbol::SolvedGlow: fullScreen([&] { drawSolvedGlow(c, param, frame); }); break;
        case Symbol::EndScreen: fullScreen([&] { drawEndScreen(c, tierParam(param), frame); }); break;
        case Symbol::EndButton: {
            // A param that matches no choice draws nothing.
            switch (static_cast<shell::EndChoice>(param)) {
                case shell::EndChoice::ToMedium: {
                    const TierStyle& s = tierStyle(board::Tier::Medium);
                    drawButton(c, at, kEndButton, "Play Medium", s.accent, s.accentDark, 30, Arrow::Right);
                    break;
                }
                case shell::EndChoice::ToHard: {
                    const TierStyle& s = tierStyle(board::Tier::Hard);
                    drawButton(c, at, kEndButton, "Play Hard", s.accent, s.accentDark, 30, Arrow::Right);
                    break;
                }
                case shell::EndChoice::ToMenu:
                    drawButton(c, at, kEndButton, "Main menu", neutral.accent, neutral.accentDark, 30);
                    break;
            }
            // The breaks above leave only the inner switch; without this one, control would run on
            // and draw the phone menu too.
            break;
        }
        case Symbol::PhoneMenu: drawPhoneMenu(c, at); break;
        case Symbol::FocusRing: drawFocusRing(c, at, param); break;
        case Symbol::PhoneMenuExit: {
            const TierStyle& s = tierStyle(board::Tier::Hard);
            drawButton(c, at, kPhoneMenuExit, "Exit", s.accent, s.accentDark, 30);
            break;
        }
    }
}

void drawGround(rt::Canvas& c) { c.fillRect(rt::kStageRect, colour::paper); }

// The ground has to come first because it fills the whole stage and would cover anything drawn
// before it. Each instance then paints over those below it, at its own local frame.
void drawStage(rt::Canvas& c, const rt::Player& player) {
    drawGround(c);
    player.forEachShown([&](const rt::Shown& s) { drawSymbol(c, s.symbol, s.position, s.localFrame); });
}

}  // namespace assets
