// `levelcheck --alternatives`: for each level, every single-match move that makes its equation
// true (any one piece, fixed or movable, to any empty segment slot of its orientation on a digit
// place of its grid), and whether the level accepts it. The designer's view of how fair a puzzle
// is: a true move that the level does not accept is one the player may find and see refused.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/records.h"

namespace levelcheck {

struct Alternative {
    int piece = 0;          // index into the level's pieces
    board::SlotRef to;      // the empty slot it moves to
    board::Position at;     // that slot's position
    std::string equation;   // the layout then, as it reads: "6+3=9"
    int acceptedBy = -1;    // the capture rule (index) that places this piece on this slot, or -1
};

// The true single-match moves of `level`, by piece, then by slot from left to right.
std::vector<Alternative> alternatives(const board::LevelRecord& level);

// The report of every level: its true moves, accepted or not, and any accepted placement that is
// not among them.
void printAlternatives(std::span<const board::LevelRecord> levels, std::ostream& out);

}  // namespace levelcheck
