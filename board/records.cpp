// Names of the record enums, as the level dump and the checker print them.
#include "board/records.h"

#include <stdexcept>

namespace board {

const char* tierName(Tier t) {
    switch (t) {
        case Tier::Easy: return "easy";
        case Tier::Medium: return "medium";
        case Tier::Hard: return "hard";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

const char* orientationName(Orientation o) { return o == Orientation::Horizontal ? "horizontal" : "vertical"; }

const char* roleName(Role r) { return r == Role::Fixed ? "fixed" : "movable"; }

const char* releaseResetsName(ReleaseResets r) {
    switch (r) {
        case ReleaseResets::All: return "all";
        case ReleaseResets::Self: return "self";
        case ReleaseResets::None: return "none";
    }
    return "?";
}

// Gives the first piece of exactly that name, or null. The pointer is into `pieces` and dies with
// any change that moves its elements.
const PieceRecord* LevelRecord::piece(std::string_view name) const {
    for (const PieceRecord& p : pieces)
        if (p.instanceName == name) return &p;
    return nullptr;
}

int LevelRecord::successFirstFrame(std::size_t i) const {
    // Checked first, since the next line indexes by i - 1. The message counts from 1, so i = 2 is
    // reported as sequence 3.
    if (i >= successSequences.size()) throw std::out_of_range(label + " has no success sequence " + std::to_string(i + 1));
    return i == 0 ? loopBackFrame + 1 : successSequences[i - 1].stopFrame + 1;
}

}  // namespace board
