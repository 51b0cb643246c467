// The tiers' outer bounds of capture rectangles (outer_bounds.h).
#include "levels/outer_bounds.h"

#include <algorithm>

namespace levels {

using enum board::Slot;

Side sideOf(board::Slot s) { return s == UpperLeft || s == LowerLeft ? Side::Left : Side::Right; }

std::string columnName(Column c) {
    const board::Grid& g = board::gridOf(c.grid);
    const board::Place& p = g.places[static_cast<std::size_t>(board::placeIndex(g, board::PlaceKind::Digit, c.place))];
    return "the " + board::placeName(p) + " place's " + (c.side == Side::Left ? "left" : "right") + " column";
}

const std::vector<OuterBound>& outerBounds() {
    constexpr auto L = Side::Left;
    constexpr auto R = Side::Right;
    constexpr auto E = GridId::Easy;
    constexpr auto M = GridId::Medium;
    // On the medium grid of levels 1 and 2 the result's units stand in the third place: its
    // columns take the rows of the fourth place of the other medium levels. The medium rows list
    // their far bounds too, and both must hold on the level's own grid: the columns of levels 1 and
    // 2 lie 5 or 20 off those of the others, so there only the second place's right column fits
    // (690 + 85 = 775).
    constexpr auto M12 = GridId::MediumOneDigit;
    constexpr auto H = GridId::Hard;
    static const std::vector<OuterBound> table = {
        // tier        column                             faces                      columns                  extents        rules  far bounds
        {Tier::Easy,   "the first place's left column",   "the left screen edge",    {{E, 1, L}},             {65},          3},
        {Tier::Easy,   "the first place's right column",  "the operator",            {{E, 1, R}},             {25, 35},      3},
        {Tier::Easy,   "the second place's left column",  "the operator",            {{E, 2, L}},             {180},         2},
        {Tier::Easy,   "the second place's right column", "the equals sign",         {{E, 2, R}},             {50},          1},
        {Tier::Easy,   "the third place's left column",   "the equals sign",         {{E, 3, L}},             {55, 105, 155}, 3},
        {Tier::Easy,   "the third place's right column",  "the right screen edge",   {{E, 3, R}},             {75},          3},

        {Tier::Medium, "the first place's left column",   "the first narrow place",  {{M, 1, L}, {M12, 1, L}}, {40},         7, {55}},
        {Tier::Medium, "the second place's left column",  "the second narrow place", {{M, 2, L}, {M12, 2, L}}, {40},         3, {475}},
        {Tier::Medium, "the fourth place's left column",  "the third place",         {{M, 4, L}, {M12, 3, L}}, {40},         1, {1040}},
        {Tier::Medium, "the first place's right column",  "the operator",            {{M, 1, R}, {M12, 1, R}}, {30, 35},     4, {295, 300}},
        {Tier::Medium, "the second place's right column", "the equals sign",         {{M, 2, R}, {M12, 2, R}}, {25, 65, 85}, 6, {710, 750, 775}},
        {Tier::Medium, "the fourth place's right column", "the right screen edge",   {{M, 4, R}, {M12, 3, R}}, {30, 40},     4, {1280, 1290}},

        // The third place's right column faces the fourth place too, but no hard rule snaps there.
        {Tier::Hard,   "the first, second, fourth, fifth or sixth place's column next to the other place of its number",
                       "the other digit place of the same number",
                       {{H, 1, R}, {H, 2, L}, {H, 4, L}, {H, 5, R}, {H, 6, L}},                               {25},          9},
        {Tier::Hard,   "the fifth place's left column",   "the equals sign",         {{H, 5, L}},             {70},          4},
        {Tier::Hard,   "the fourth place's right column", "the equals sign",         {{H, 4, R}},             {65, 85},      2},
        {Tier::Hard,   "the second place's right column", "the operator",            {{H, 2, R}},             {35},          1},
        {Tier::Hard,   "the third place's left column",   "the operator",            {{H, 3, L}},             {50},          1},
        {Tier::Hard,   "the first place's left column",   "the left end of the grid", {{H, 1, L}},            {30},          1},
        {Tier::Hard,   "the sixth place's right column",  "the right end of the grid", {{H, 6, R}},           {20},          1},
    };
    return table;
}


const OuterBound* outerBoundOf(Tier tier, Column c) {
    for (const OuterBound& b : outerBounds()) {
        if (b.tier != tier) continue;
        for (Column col : b.columns)
            if (col == c) return &b;
    }
    return nullptr;
}

std::optional<int> usualOuterBound(Tier tier, GridId grid, int place, board::Slot s) {
    if (board::orientationOf(s) != board::Orientation::Vertical || !board::isSegment(s)) return std::nullopt;
    const Side side = sideOf(s);
    const OuterBound* bound = outerBoundOf(tier, {grid, place, side});
    if (bound == nullptr) return std::nullopt;
    const int x = board::slot(grid, place, s).x;
    for (int e : bound->extents) {
        const int b = side == Side::Left ? x - e : x + e;
        if (bound->bounds.empty() || std::find(bound->bounds.begin(), bound->bounds.end(), b) != bound->bounds.end()) return b;
    }
    return std::nullopt;
}

}  // namespace levels
