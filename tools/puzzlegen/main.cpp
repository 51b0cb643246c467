// puzzlegen: searches for the one-match puzzles that a level of a tier could have, and prints a
// chosen one as level data. A content authoring aid; nothing runs it at build time.
//
//     puzzlegen [easy] OPTIONS...     the easy grid (easy.cpp); the tier's name may be left out
//     puzzlegen medium OPTIONS...     the two medium grids (medium.cpp)
//     puzzlegen hard OPTIONS...       the hard grid (hard.cpp)
//     puzzlegen variety TIER          a tier as authored: courses, digit changes, moves, flags (variety.cpp)
#include <iostream>

#include "tools/puzzlegen/tiers.h"

int main(int argc, char** argv) {
    const int status = puzzlegen::run(argc, argv);
    // The puzzles found, or a level's tables, are the whole result: an output that took none of it
    // is a failure, never a quiet success.
    if (!std::cout.flush()) {
        std::cerr << "puzzlegen: cannot write the output\n";
        return 2;
    }
    return status;
}
