// The figures of each tier: every count that the tier's level rules state (pieces, movable pieces,
// accepted placements and their shapes, moves by kind, rectangles, labels, ...), measured over the
// levels that have content and printed beside the stated figure:
//
//     pieces in tier: 17 (stated 298) DIFFERS
//
// While a tier is still being written a difference is information: it shows how far the authored
// levels are from the stated tier. Once every level of the tier holds content (for the figures of
// the catalogue: every level of all tiers), a difference fails the check (cli.cpp).
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "board/records.h"

namespace levelcheck {

struct Figure {
    std::string name;
    std::string actual;  // over the levels with content
    std::string stated;

    bool differs() const { return actual != stated; }
    std::string line() const;  // "pieces in tier: 17 (stated 298) DIFFERS"
};

struct TierSummary {
    board::Tier tier = board::Tier::Easy;
    int levelsWithContent = 0;
    std::vector<Figure> figures;  // every figure the tier states
    std::vector<Figure> levels;   // one per level with content: "level 1": pieces, movable pieces, placements
};

// `levels` is the catalogue (or any set of levels); only those of `tier` with content count.
TierSummary summarise(board::Tier tier, std::span<const board::LevelRecord> levels);
// The figures stated for the catalogue as a whole (rules per level, success labels, buttons).
std::vector<Figure> catalogueFigures(std::span<const board::LevelRecord> levels);

void printSummary(const TierSummary& summary, std::ostream& out);

// The stated figures that no measure computes; empty while the table and the measures agree.
std::vector<std::string> unmeasuredFigures();

}  // namespace levelcheck
