// puzzlegen: searches for the one-match puzzles that a level of a tier could have, and prints a
// chosen one as level data. A content authoring aid; nothing runs it at build time.
//
//     puzzlegen [easy] OPTIONS...     the easy grid (easy.cpp); the tier's name may be left out
//     puzzlegen medium OPTIONS...     the two medium grids (medium.cpp)
//     puzzlegen hard OPTIONS...       the hard grid (hard.cpp)
//     puzzlegen variety TIER          a tier as authored: courses, digit changes, moves, flags (variety.cpp)
#include <string_view>

#include "tools/puzzlegen/tiers.h"
#include "tools/puzzlegen/variety.h"

int main(int argc, char** argv) {
    const std::string_view tier = argc > 1 ? argv[1] : "";
    if (tier == "medium") return puzzlegen::mediumMain(argc - 1, argv + 1);
    if (tier == "variety") return puzzlegen::varietyMain(argc - 1, argv + 1);
    if (tier == "hard") return puzzlegen::hardMain(argc - 1, argv + 1);
    if (tier == "easy") return puzzlegen::easyMain(argc - 1, argv + 1);
    return puzzlegen::easyMain(argc, argv);
}
