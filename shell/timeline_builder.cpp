// Authors the root timeline: the screens, the 60 level blocks with their pieces and buttons, and
// the art placed over them. Stacking order, bottom first: backdrop, titles and signs, the solved
// glow, buttons, the fixed pieces in piece order, the movable pieces, success art. Frame cues: each success
// sequence's first frame chimes, the hard end screen's first frame chimes brighter.
#include <string>

#include "board/grid.h"
#include "levels/catalogue.h"
#include "shell/root.h"
#include "shell/screens.h"

namespace shell {

namespace {

using rt::InstanceKind;

Backdrop backdropOf(board::Tier tier) {
    switch (tier) {
        case board::Tier::Easy: return Backdrop::Easy;
        case board::Tier::Medium: return Backdrop::Medium;
        case board::Tier::Hard: break;
    }
    return Backdrop::Hard;
}

rt::Point at(board::Position p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// Where a level button stands and what it shows, by the kind its name begins with (and for
// Previous, where it leads).
struct ButtonArt {
    rt::Point at;
    rt::SymbolRef symbol;
};
ButtonArt levelButtonArt(const board::LevelButton& b) {
    const std::string& name = b.instanceName;
    if (name.rfind("next_", 0) == 0) return {layout::kNext, symbol(Symbol::NextButton)};
    // Previous on a tier's first level leads to the main menu, and says so.
    if (name.rfind("prev_", 0) == 0) return {layout::kPrev, symbol(Symbol::PrevButton, b.target == "menu" ? PrevTo::Menu : PrevTo::Level)};
    return {layout::kLevelMenu, symbol(Symbol::LevelMenuButton)};
}

void placeScreen(rt::Timeline& t, const ScreenDef& s) {
    t.setLabel(s.first, s.label);
    t.place("", InstanceKind::Art, symbol(Symbol::Backdrop, s.backdrop), {}, s.first, s.last);
    t.place("", InstanceKind::Art, s.art, s.artAt, s.first, s.last);
    for (const ScreenButton& b : s.buttons) t.place(b.instance, InstanceKind::Button, b.symbol, b.at, s.first, s.last);
}

void placeLevel(rt::Timeline& t, const board::LevelRecord& level, int index, int& successIndex) {
    const int first = level.setupFrame;
    const int last = level.lastFrame();
    const auto grid = static_cast<std::int32_t>(level.grid);
    // The operator and the equals sign stand in the middle of their gaps, on the middle row.
    const board::Grid& g = board::gridOf(level.grid);
    const double signY = g.rows.middle;
    t.setLabel(first, level.label);
    t.place("", InstanceKind::Art, symbol(Symbol::Backdrop, backdropOf(level.tier)), {}, first, last);
    t.place("", InstanceKind::Art, symbol(Symbol::LevelTitle, index), layout::kLevelTitle, first, last);
    t.place("", InstanceKind::Art, symbol(Symbol::GridGuides, grid), {}, first, last);
    t.place("", InstanceKind::Art, symbol(Symbol::Operator, level.op | (grid << 8)), {(g.op.from + g.op.to) / 2.0, signY}, first, last);
    t.place("", InstanceKind::Art, symbol(Symbol::Equals, grid), {(g.equals.from + g.equals.to) / 2.0, signY}, first, last);
    // While a success sequence plays, the board glows below the pieces.
    for (std::size_t i = 0; i < level.successSequences.size(); ++i)
        t.place("", InstanceKind::Art, symbol(Symbol::SolvedGlow, successIndex + static_cast<int>(i)), {}, level.successFirstFrame(i),
                level.successSequences[i].stopFrame);
    // The buttons lie below the pieces: a match let go over a button is received by the match
    // itself and follows its release rule. Pieces at home stand clear of every button.
    for (const board::LevelButton& b : level.buttons) {
        const ButtonArt art = levelButtonArt(b);
        t.place(b.instanceName, InstanceKind::Button, art.symbol, art.at, first, last);
    }
    // The movable pieces lie above the fixed ones, so that a movable piece let go anywhere on the
    // board is received by itself rather than by a fixed neighbour it overlaps.
    for (board::Role role : {board::Role::Fixed, board::Role::Movable}) {
        for (const board::PieceRecord& p : level.pieces) {
            if (p.role != role) continue;
            const Symbol s = p.orientation == board::Orientation::Horizontal ? Symbol::MatchH : Symbol::MatchV;
            t.place(p.instanceName, InstanceKind::Piece, symbol(s, grid), at(p.home), first, last);
        }
    }
    for (std::size_t i = 0; i < level.successSequences.size(); ++i) {
        const board::SuccessSequence& seq = level.successSequences[i];
        const int begin = level.successFirstFrame(i);
        if (!seq.label.empty()) t.setLabel(begin, seq.label);
        t.setCue(begin, cue(Cue::Chime));
        t.place("", InstanceKind::Art, symbol(Symbol::Success, successIndex++), {}, begin, seq.stopFrame);
    }
}

}  // namespace

rt::Timeline buildTimeline() {
    rt::Timeline t;
    t.frameCount = levels::kLastFrame;
    t.labels.assign(static_cast<std::size_t>(t.frameCount), rt::kNoAtom);
    const auto& all = levels::catalogue();
    int successIndex = 0;
    for (const ScreenDef& s : screens::kAll) placeScreen(t, s);
    t.setCue(levels::kHardEndFirstFrame, cue(Cue::BrightChime));
    for (int i = 0; i < levels::kLevelCount; ++i) placeLevel(t, all[static_cast<std::size_t>(i)], i, successIndex);
    return t;
}

}  // namespace shell
