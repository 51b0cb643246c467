// The level rules that are tables rather than code: which levels differ from their tier's defaults,
// the off-grid positions of easy 2 and 3, the rectangles that easy 1 to 3 lay around their snap
// positions and the medium tier's rectangles row by row; the outer bounds of every tier's capture
// rectangles are levels/outer_bounds.h, which puzzlegen reads too. The checks (checks.cpp) test
// level data against them; the tier figures (figures.cpp) count rules by them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/records.h"
#include "levels/outer_bounds.h"

namespace levelcheck::rules {

using board::GridId;
using board::Position;
using board::SlotSet;
using board::Tier;
using enum board::Slot;

struct LevelId {
    Tier tier;
    int number;
};
bool is(const board::LevelRecord& level, LevelId id);
bool isAny(const board::LevelRecord& level, std::span<const LevelId> ids);

// ---- records ------------------------------------------------------------------------------------

// A level has 9 to 35 pieces.
inline constexpr int kMinPieces = 9;
inline constexpr int kMaxPieces = 35;

// The levels whose two capture rules chain their win poll; every other level with two rules tests
// both rules independently.
inline constexpr LevelId kChained[] = {{Tier::Easy, 1}, {Tier::Easy, 3}, {Tier::Medium, 1}, {Tier::Hard, 16}};

// Fixed pieces send every fixed piece home (`all`), except on these levels, where each sends only
// itself (`self`).
inline constexpr LevelId kFixedSelf[] = {{Tier::Easy, 1}};

// Movable pieces send no piece home (`none`), except these, which send every fixed piece home
// (`all`). Piece 0 stands for every movable piece of the level.
struct MovableAll {
    Tier tier;
    int number;
    int piece;
};
inline constexpr MovableAll kMovableAll[] = {
    {Tier::Easy, 13, 0},
    {Tier::Easy, 14, 0},
    {Tier::Easy, 15, 0},
    {Tier::Medium, 3, 13},  // medium3_13
};

// ---- off-grid positions -------------------------------------------------------------------------

// A kind of position that lies 5 off its slot and still belongs to it (drawn out of line). Place 0
// stands for any digit place.
struct OffGrid {
    const char* name;
    int place;      // digit place ordinal, or 0
    SlotSet slots;  // the slots it may lie off
    Position offset;
    int stated;  // how many the two levels hold
};

// Only easy 2 and 3 hold off-grid positions.
inline constexpr LevelId kOffGridLevels[] = {{Tier::Easy, 2}, {Tier::Easy, 3}};
inline constexpr OffGrid kOffGridHomes[] = {
    {"x 735 for the second place's right column (740)", 2, {UpperRight, LowerRight}, {-5, 0}, 4},
    {"x 255 for the first place's centre column (250)", 1, {Top, Middle, Bottom}, {5, 0}, 1},
    {"y 305 for the middle row (310)", 0, {Middle}, {0, -5}, 2},
};
// Easy 3's one off-grid snap position, shared by its two rules.
inline constexpr LevelId kOffGridSnapLevel = {Tier::Easy, 3};
inline constexpr OffGrid kOffGridSnap = {"y 305 on the third place's middle slot", 3, {Middle}, {0, -5}, 1};

// Whether a home (or snap) of `level` may lie `offset` off slot `ref`.
bool offGridHomeAllowed(const board::LevelRecord& level, board::SlotRef ref, Position offset);
bool offGridSnapAllowed(const board::LevelRecord& level, board::SlotRef ref, Position offset);
// The kind of off-grid home that `ref` and `offset` make, if any.
const OffGrid* offGridHomeKind(const board::LevelRecord& level, board::SlotRef ref, Position offset);

// ---- capture rectangles -------------------------------------------------------------------------

// Easy 1 to 3 lay their rectangles around the snap position: how far each bound lies from it.
struct AroundSnap {
    int level;
    int rule;  // 1-based, in poll order
    int left, right, above, below;
};
inline constexpr AroundSnap kAroundSnap[] = {
    //  level rule  left right above below
    {1, 1, 100, 135, 90, 100},
    {1, 2, 55, 75, 75, 75},
    {2, 1, 70, 70, 75, 75},
    {3, 1, 70, 65, 30, 35},  // both rules of easy 3 share one rectangle
    {3, 2, 70, 65, 30, 35},
};
// Whether `level` lays its rectangles around the snap (easy 1 to 3) instead of on grid lines.
bool rectanglesAroundSnap(const board::LevelRecord& level);
const AroundSnap* aroundSnap(const board::LevelRecord& level, int rule);

// The outer bounds of every tier's vertical snap slots (levels/outer_bounds.h), as the checks name them.
using levels::Column;
using levels::columnName;
using levels::OuterBound;
using levels::outerBoundOf;
using levels::outerBounds;
using levels::Side;
using levels::sideOf;

// Where a tier states its rectangles by the row of the snap slot, each bound measured from the
// snap: above and below it, and toward the place's centre column (a vertical slot) or to either
// side (a middle slot). A tier with rows here lays out rectangles for these slots only.
struct RectangleRow {
    Tier tier;
    const char* slots;  // "a vertical slot on the upper vertical row"
    SlotSet snapSlots;
    int above, below;
    int across;  // a vertical slot: toward the centre column; a middle slot: each side
};
inline constexpr RectangleRow kRectangleRows[] = {
    // tier        slots                                         snap slots               above below across
    {Tier::Medium, "a vertical slot on the upper vertical row", {UpperLeft, UpperRight}, 85,   85,   85},
    {Tier::Medium, "a vertical slot on the lower vertical row", {LowerLeft, LowerRight}, 80,   85,   85},
    {Tier::Medium, "a middle slot",                             {Middle},                85,   80,   85},
};
bool statesRectangleRows(Tier tier);
const RectangleRow* rectangleRowOf(Tier tier, board::Slot snap);

}  // namespace levelcheck::rules
