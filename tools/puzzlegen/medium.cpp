// puzzlegen medium: the one-match puzzles of the medium tier (not written yet).
#include <iostream>

#include "tools/puzzlegen/tiers.h"

namespace puzzlegen {

int mediumMain(int, char**) {
    std::cerr << "puzzlegen: the medium search is not written yet\n";
    return 2;
}

}  // namespace puzzlegen
