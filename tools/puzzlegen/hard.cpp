// puzzlegen hard: the one-match puzzles of the hard tier (not written yet).
#include <iostream>

#include "tools/puzzlegen/tiers.h"

namespace puzzlegen {

int hardMain(int, char**) {
    std::cerr << "puzzlegen: the hard search is not written yet\n";
    return 2;
}

}  // namespace puzzlegen
