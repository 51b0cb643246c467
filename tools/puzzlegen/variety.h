// `puzzlegen variety TIER`: a tier as authored, level by level, as a player meets it. For each level
// the course of each accepted placement (the number the match leaves and the one it joins), the
// digits it changes, and the size of the player's search; and the flags that say where the tier
// repeats itself or where its difficulty does not rise:
//
//     hard 4   46+48=64   within result   6>9        moves 8   <- moves within one place, as level 3 does
//
// The analysis works on any run of levels of one tier (a small broken tier in the tests), read
// through the same layouts and single-match moves as levelcheck (board/reading.h).
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "board/records.h"

namespace puzzlegen {

struct PlacementVariety {
    std::string course;   // "result > left", or "within result" for a match moved inside one place
    std::string changes;  // the digits it changes: "6>5 6>8" (the place it leaves, then the one it joins); "9>6" within
    bool within = false;
};

struct LevelVariety {
    const board::LevelRecord* level = nullptr;  // must outlive the analysis
    std::string shown;                          // "46+48=64"
    std::vector<PlacementVariety> placements;   // in poll order
    // The player's search: the single-match moves (any piece to any empty segment slot of its
    // orientation) after which every place still reads a digit, true or not.
    int moves = 0;
    // The true equations that one move reaches through a shape the game does not draw as a digit
    // but many displays do: "18+19=37 (medium18_14 to the third top: a four-match 7)".
    std::vector<std::string> lookAlikes;
    std::vector<std::string> flags;  // what this level repeats of the one before it, and its look-alikes
};

struct TierVariety {
    std::vector<LevelVariety> levels;
    std::vector<std::string> flags;  // of the tier as a whole: its minus courses, its difficulty curve

    int flagCount() const;
};

// The levels must be of one tier, in order.
TierVariety variety(std::span<const board::LevelRecord> levels);
void printVariety(const TierVariety& tier, std::ostream& out);

// `puzzlegen variety easy|medium|hard`: prints the tier's variety; exits 0, or 2 on a bad argument.
int varietyMain(int argc, char** argv);

}  // namespace puzzlegen
