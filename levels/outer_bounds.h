// The outer bounds of every tier's capture rectangles: for each column a vertical snap slot stands
// on, how far the rectangle's outer side lies from the snap, as the tier's level rules give it.
// levelcheck holds every rule to this table; puzzlegen takes a new rule's outer bound from it
// (board::captureRect lays the rest of the rectangle on the grid).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/records.h"

namespace levels {

using board::GridId;
using board::Tier;

// The outer side of a vertical snap slot's rectangle: the side away from its place's centre column.
enum class Side : std::uint8_t { Left, Right };
struct Column {
    GridId grid;
    int place;  // digit place ordinal
    Side side;
    friend constexpr bool operator==(Column, Column) = default;
};
// The vertical segment slot's column: left for upper-left and lower-left, right for the others.
Side sideOf(board::Slot s);
std::string columnName(Column c);  // "the first place's left column"

// How far the outer bound of a vertical snap slot's rectangle lies from the snap, by the column of
// the slot, as each tier's level rules give it, with the number of rules that the tier states.
struct OuterBound {
    Tier tier;
    const char* where;  // the column: "the first place's left column"
    const char* faces;  // what the outer side faces
    std::vector<Column> columns;
    std::vector<int> extents;  // the distances allowed, from the snap
    int statedRules;
    // The far bounds that the tier lists for the column, where it lists them: the bound is one of
    // these and also lies at one of the extents from the snap, on the level's own grid. Empty: any
    // bound at one of the extents.
    std::vector<int> bounds = {};
};
const std::vector<OuterBound>& outerBounds();
const OuterBound* outerBoundOf(Tier tier, Column c);

// The outer bound that a rule snapping to slot `s` of digit place `place` takes when nothing else
// is chosen: the bound at the first of its column's extents that the tier lists for this grid.
// None for a slot that is not vertical, or on a column where the tier lays out no rectangle.
std::optional<int> usualOuterBound(Tier tier, GridId grid, int place, board::Slot s);

}  // namespace levels
