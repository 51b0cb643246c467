// The tables of level rules (rules.h).
#include "tools/levelcheck/rules.h"

namespace levelcheck::rules {

bool is(const board::LevelRecord& level, LevelId id) { return level.tier == id.tier && level.number == id.number; }

bool isAny(const board::LevelRecord& level, std::span<const LevelId> ids) {
    for (LevelId id : ids)
        if (is(level, id)) return true;
    return false;
}

namespace {

// The ordinal of the digit place that `ref` lies on, or 0 for a narrow place.
int digitOrdinal(const board::LevelRecord& level, board::SlotRef ref) {
    // `ref.place` indexes the grid's places unchecked, so it must already be valid for this
    // level's grid.
    const board::Place& p = board::gridOf(level.grid).places[static_cast<std::size_t>(ref.place)];
    return p.kind == board::PlaceKind::Digit ? p.ordinal : 0;
}

// Ordinal 0 is refused first because a `kind.place` of 0 accepts every digit place and would
// otherwise let narrow places through.
bool fits(const OffGrid& kind, int ordinal, board::SlotRef ref, Position offset) {
    return ordinal != 0 && (kind.place == 0 || kind.place == ordinal) && kind.slots.has(ref.slot) && kind.offset == offset;
}

}  // namespace

// The level's identity is not tested here; the three rows have different offsets, so at most one
// fits and their order is free.
const OffGrid* offGridHomeKind(const board::LevelRecord& level, board::SlotRef ref, Position offset) {
    const int ordinal = digitOrdinal(level, ref);
    for (const OffGrid& kind : kOffGridHomes)
        if (fits(kind, ordinal, ref, offset)) return &kind;
    return nullptr;
}

// An offset of {0, 0} gives false, as no row holds it.
bool offGridHomeAllowed(const board::LevelRecord& level, board::SlotRef ref, Position offset) {
    return isAny(level, kOffGridLevels) && offGridHomeKind(level, ref, offset) != nullptr;
}

bool offGridSnapAllowed(const board::LevelRecord& level, board::SlotRef ref, Position offset) {
    return is(level, kOffGridSnapLevel) && fits(kOffGridSnap, digitOrdinal(level, ref), ref, offset);
}

bool rectanglesAroundSnap(const board::LevelRecord& level) { return level.tier == Tier::Easy && level.number <= 3; }

const AroundSnap* aroundSnap(const board::LevelRecord& level, int rule) {
    // The rows carry no tier, so without this guard medium 1 would pick up easy 1's distances.
    if (!rectanglesAroundSnap(level)) return nullptr;
    for (const AroundSnap& a : kAroundSnap)
        if (a.level == level.number && a.rule == rule) return &a;
    return nullptr;
}

// Separates the two meanings of a null from `rectangleRowOf`: a tier without rows, or a slot such
// as medium's `Top` that gets no rectangle.
bool statesRectangleRows(Tier tier) {
    for (const RectangleRow& row : kRectangleRows)
        if (row.tier == tier) return true;
    return false;
}

const RectangleRow* rectangleRowOf(Tier tier, board::Slot snap) {
    for (const RectangleRow& row : kRectangleRows)
        if (row.tier == tier && row.snapSlots.has(snap)) return &row;
    return nullptr;
}

}  // namespace levelcheck::rules
